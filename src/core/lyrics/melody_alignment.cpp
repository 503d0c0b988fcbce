#include "lyrics/melody_alignment.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kantiro {

namespace {

// Costs of the alignment, in units of one unsung note.
static double W(const char* n, double d) { const char* v = getenv(n); return v ? atof(v) : d; }
static const double kExtraNote = W("KX", 1.0);    // a note more than the line has syllables (melisma, unsung)
static const double kMissingNote = W("KM", 6.0);  // a syllable without a note of its own
static const double kIntroNote = W("KI", 1.0);   // a note before the first line (an intro on the melody)
static const double kRestStart = W("KR", 4.0);    // bonus: the line starts after a rest
static const double kLongRestStart = W("KL", 4.0);  // more bonus: after a rest of two beats or more
static const double kRestInside = W("KN", 3.0);   // a rest between the syllables of one line
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

std::vector<int> AlignLinesToNotes(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat)
{
    const size_t k = syllables.size();
    const size_t m = notes.size();
    if (k == 0 || m < k || static_cast<int64_t>(k) * static_cast<int64_t>(m) > kMostAlignmentCells)
        return {};
    const int32_t halfBeat = std::max<int32_t>(ticksPerBeat / 2, 1);
    // restBefore[j]: how much the note j's start is favoured by the rest before it;
    // restsUpTo[j]: notes 1..j that follow a rest (for the rests inside a line).
    std::vector<double> startBonus(m, 0.0);
    std::vector<int> restsUpTo(m + 1, 0);
    for (size_t j = 0; j < m; ++j) {
        const int32_t rest = j == 0 ? 2 * ticksPerBeat : notes[j].On - notes[j - 1].Off;
        const bool rests = rest >= halfBeat;
        startBonus[j] = (rests ? kRestStart : 0.0) + (rest >= 2 * ticksPerBeat ? kLongRestStart : 0.0);
        restsUpTo[j + 1] = restsUpTo[j] + (j > 0 && rests ? 1 : 0);
    }
    // Rests among notes first+1 .. last (inclusive), as indexes into notes.
    const auto restsWithin = [&](size_t first, size_t last) {
        return last <= first ? 0 : restsUpTo[std::min(last, m - 1) + 1] - restsUpTo[first + 1];
    };

    std::vector<double> previous(m, kInfinity), current(m, kInfinity);
    std::vector<int> from(k * m, -1);
    for (size_t j = 0; j < m; ++j)
        previous[j] = kIntroNote * static_cast<double>(j) - startBonus[j];
    for (size_t line = 1; line < k; ++line) {
        const size_t c = static_cast<size_t>(std::max(syllables[line - 1], 1));
        std::fill(current.begin(), current.end(), kInfinity);
        // Enough notes for the previous line (j - i >= c): the cost splits into a part of i and
        // a part of j, so the best i is a running minimum.
        double bestA = kInfinity;
        int bestI = -1;
        for (size_t j = line; j < m; ++j) {
            if (j >= c) {
                const size_t i = j - c;
                if (previous[i] < kInfinity) {
                    const double a = previous[i] - kExtraNote * static_cast<double>(i) +
                                     kRestInside * restsWithin(i, i + c - 1);
                    if (a < bestA) {
                        bestA = a;
                        bestI = static_cast<int>(i);
                    }
                }
            }
            double best = bestA < kInfinity ? bestA + kExtraNote * static_cast<double>(j - c) : kInfinity;
            int bestFrom = bestI;
            // Too few notes: each syllable without a note of its own costs.
            for (size_t d = 1; d < c && d <= j; ++d) {
                const size_t i = j - d;
                if (previous[i] == kInfinity)
                    continue;
                const double cost = previous[i] + kMissingNote * static_cast<double>(c - d) + kRestInside * restsWithin(i, j - 1);
                if (cost < best) {
                    best = cost;
                    bestFrom = static_cast<int>(i);
                }
            }
            if (best < kInfinity) {
                current[j] = best - startBonus[j];
                from[line * m + j] = bestFrom;
            }
        }
        std::swap(previous, current);
    }
    // The last line takes its syllables' notes; the notes after it are an outro.
    const size_t last = static_cast<size_t>(std::max(syllables.back(), 1));
    double best = kInfinity;
    int end = -1;
    for (size_t j = k - 1; j < m; ++j) {
        if (previous[j] == kInfinity)
            continue;
        const size_t left = m - j;
        const double cost = previous[j] + (left >= last ? kIntroNote * static_cast<double>(left - last) + kRestInside * restsWithin(j, j + last - 1)
                                                        : kMissingNote * static_cast<double>(last - left));
        if (cost < best) {
            best = cost;
            end = static_cast<int>(j);
        }
    }
    if (end < 0)
        return {};
    std::vector<int> starts(k, 0);
    starts[k - 1] = end;
    for (size_t line = k - 1; line > 0; --line)
        starts[line - 1] = from[line * m + static_cast<size_t>(starts[line])];
    return starts;
}

}  // namespace kantiro
