#include "lyrics/timing/melody_alignment.h"

#include <algorithm>
#include <limits>

namespace kantiro {

namespace {

// Costs of the alignment, in units of one unsung note.
// The notes that no syllable takes cost nearly the same wherever they are, so that rests decide
// where lines start; an intro or outro sung on the melody part is a little less likely than a
// melisma or a few unsung notes between lines (measured on the corpus: bench/autotime_corpus.py).
constexpr double kExtraNote = 0.7;      // a note more than the line has syllables
constexpr double kIntroNote = 1.0;      // a note before the first line or after the last
constexpr double kMissingNote = 6.0;    // a syllable without a note of its own
constexpr double kRestStart = 6.0;      // bonus: the line starts after a rest
constexpr double kLongRestStart = 4.0;  // more bonus: after a rest of two beats or more
constexpr double kRestInside = 3.0;     // a rest between the syllables of one line
constexpr double kSpread = 0.05;        // grows with the square of a line's extra notes
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Notes past the syllables within which the cost grows faster than linear, so that the extra
// notes of melismas and the missing notes of a miscounted line spread over the lines instead
// of gathering in one.
size_t ExtraWindow(size_t syllables)
{
    return 2 * syllables + 8;
}

// The cost of a line of `c` syllables over `d` notes up to the next line's first.
double LineCost(size_t c, size_t d)
{
    if (d < c) {
        const double missing = static_cast<double>(c - d);
        return kMissingNote * missing + missing * missing;
    }
    const double extra = static_cast<double>(d - c);
    const size_t window = ExtraWindow(c);
    if (d - c <= window)
        return kExtraNote * extra + kSpread * extra * extra / static_cast<double>(c);
    const double w = static_cast<double>(window);
    return kExtraNote * extra + kSpread * w * w / static_cast<double>(c);
}

}  // namespace

int64_t AlignmentWork(const std::vector<int>& syllables, size_t noteCount)
{
    // Every line but the last weighs each note against the window before it; the last line and
    // the first notes take one step per note.
    const int64_t m = static_cast<int64_t>(noteCount);
    int64_t work = 2 * m;
    for (size_t line = 0; line + 1 < syllables.size(); ++line) {
        const size_t c = static_cast<size_t>(std::max(syllables[line], 1));
        work += m * static_cast<int64_t>(c + ExtraWindow(c) + 1);
        if (work > kMostAlignmentWork)
            return work;  // enough to know it is too much; no overflow with huge counts
    }
    return work;
}

TLineAlignment AlignLines(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat)
{
    const size_t k = syllables.size();
    const size_t m = notes.size();
    TLineAlignment result;
    if (k == 0 || m < k)
        return result;
    if (AlignmentWork(syllables, m) > kMostAlignmentWork) {
        result.TooLong = true;
        return result;
    }
    const int32_t halfBeat = std::max<int32_t>(ticksPerBeat / 2, 1);
    // startBonus[j]: how much the rest before note j favours a line start there;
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
        const size_t window = c + ExtraWindow(c);
        std::fill(current.begin(), current.end(), kInfinity);
        // Beyond the window each further note costs the same, so the cost splits into a part of
        // i and a part of j, and the best i is a running minimum.
        double bestFar = kInfinity;
        int bestFarI = -1;
        for (size_t j = line; j < m; ++j) {
            if (j > window) {
                const size_t i = j - window - 1;
                if (previous[i] < kInfinity) {
                    const double a = previous[i] - kExtraNote * static_cast<double>(i) + kRestInside * restsWithin(i, i + c - 1);
                    if (a < bestFar) {
                        bestFar = a;
                        bestFarI = static_cast<int>(i);
                    }
                }
            }
            double best = kInfinity;
            int bestFrom = -1;
            if (bestFar < kInfinity) {
                best = bestFar + kExtraNote * static_cast<double>(j) + LineCost(c, window + 1) - kExtraNote * static_cast<double>(window + 1);
                bestFrom = bestFarI;
            }
            for (size_t d = 1; d <= window && d <= j; ++d) {
                const size_t i = j - d;
                if (previous[i] == kInfinity)
                    continue;
                const double cost = previous[i] + LineCost(c, d) + kRestInside * restsWithin(i, std::min(i + c, j) - 1);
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
                                                        : LineCost(last, left));
        if (cost < best) {
            best = cost;
            end = static_cast<int>(j);
        }
    }
    if (end < 0)
        return result;
    std::vector<int> starts(k, 0);
    starts[k - 1] = end;
    for (size_t line = k - 1; line > 0; --line)
        starts[line - 1] = from[line * m + static_cast<size_t>(starts[line])];
    result.Starts = std::move(starts);
    result.Cost = best;
    return result;
}

std::vector<int> AlignLinesToNotes(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat)
{
    return AlignLines(syllables, notes, ticksPerBeat).Starts;
}

}  // namespace kantiro
