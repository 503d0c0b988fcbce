#include "lyrics/timing/breath_lines.h"

#include "song/music/note_list.h"

#include <algorithm>

namespace kantiro {

namespace {

constexpr qsizetype kCommaLine = 24;
constexpr qsizetype kRestLine = 10;
constexpr qsizetype kLongestLine = 45;
constexpr int32_t kSameTick = 4;

struct TWordEnd {
    size_t Syllable = 0;   // index into the syllables
    qsizetype Length = 0;  // characters of the line up to and with this word
};

// The onsets of the notes of the track whose notes start with the syllables.
ANotes NotesUnderTheWords(const TSong& song, const std::vector<int32_t>& ticks)
{
    ANotes best;
    size_t bestHits = 0;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        ANotes notes = NotesOfTrack(song, t);
        if (notes.empty())
            continue;
        size_t hits = 0;
        auto at = notes.begin();
        for (int32_t tick : ticks) {
            at = std::lower_bound(at, notes.end(), tick - kSameTick, [](const TNote& n, int32_t v) { return n.On < v; });
            hits += at != notes.end() && at->On <= tick + kSameTick ? 1 : 0;
        }
        if (hits > bestHits) {
            bestHits = hits;
            best = std::move(notes);
        }
    }
    return best;
}

// Whether the melody rests for half a beat or more between syllable i and the next one.
bool RestsAfter(const ANotes& notes, int32_t from, int32_t to, int32_t halfBeat)
{
    const auto byOn = [](const TNote& n, int32_t v) { return n.On < v; };
    auto first = std::lower_bound(notes.begin(), notes.end(), from - kSameTick, byOn);
    auto next = std::lower_bound(first, notes.end(), to - kSameTick, byOn);
    if (first == next || next == notes.end())
        return false;
    int32_t lastOff = 0;
    for (auto n = first; n != next; ++n)
        lastOff = std::max(lastOff, n->Off);
    return next->On - lastOff >= halfBeat;
}

bool EndsSentence(const QString& word)
{
    static const QString marks = QStringLiteral(".!?;:");
    return !word.isEmpty() && marks.contains(word.back());
}

}  // namespace

bool SplitIntoBreathLines(const TSong& song, const ALyricEvents& events, TLyricsEncoding encoding)
{
    if (events.empty() || HasOwnLineBreaks(events))
        return false;
    std::vector<QString> texts;
    std::vector<int32_t> ticks;
    std::vector<PtrMidiEvent> owners;
    for (PtrMidiEvent e : events) {
        if (e->Meta.empty() || e->Meta == "\r")
            continue;
        texts.push_back(DecodeLyricBytes(std::string_view(e->Meta).substr(0, e->Meta.find('\0')), encoding));
        ticks.push_back(e->Position);
        owners.push_back(e);
    }
    const size_t n = texts.size();
    if (n < 2)
        return false;
    const ANotes notes = NotesUnderTheWords(song, ticks);
    const int32_t halfBeat = std::max<int32_t>(song.TimeBase / 2, 1);

    std::vector<bool> endsWord(n, false);
    for (size_t i = 0; i < n; ++i)
        endsWord[i] = i + 1 == n || texts[i].endsWith(u' ') || texts[i + 1].startsWith(u' ');
    // Syllables that nothing joined into words (no blank, no dictionary that knew them) would
    // stay one endless line: a stretch without a word end longer than a line ends a word at
    // each of its syllables.
    qsizetype stretch = 0;
    size_t stretchStart = 0;
    for (size_t i = 0; i < n; ++i) {
        stretch += texts[i].size();
        if (!endsWord[i])
            continue;
        if (stretch > kLongestLine)
            std::fill(endsWord.begin() + static_cast<std::ptrdiff_t>(stretchStart), endsWord.begin() + static_cast<std::ptrdiff_t>(i), true);
        stretch = 0;
        stretchStart = i + 1;
    }

    std::vector<bool> breakAfter(n, false);
    std::vector<TWordEnd> line;  // the word ends of the line being built
    qsizetype length = 0;
    QString word;
    const auto breakAt = [&](size_t index) {
        breakAfter[index] = true;
        // The words after the break start the next line.
        qsizetype cut = 0;
        for (const TWordEnd& end : line)
            if (end.Syllable == index)
                cut = end.Length;
        std::vector<TWordEnd> rest;
        for (const TWordEnd& end : line)
            if (end.Syllable > index)
                rest.push_back({end.Syllable, end.Length - cut});
        line = std::move(rest);
        length -= cut;
    };
    for (size_t i = 0; i < n; ++i) {
        length += texts[i].size();
        word += texts[i];
        const bool last = i + 1 == n;
        if (!endsWord[i])
            continue;
        const QString trimmed = word.trimmed();
        word.clear();
        line.push_back({i, length});
        if (length > kLongestLine && line.size() > 1) {
            // Broken at the word end nearest the middle, the word just ended aside.
            const qsizetype middle = length / 2;
            auto nearest = std::min_element(line.begin(), line.end() - 1, [&](const TWordEnd& a, const TWordEnd& b) {
                return std::abs(a.Length - middle) < std::abs(b.Length - middle);
            });
            breakAt(nearest->Syllable);
        }
        if (last)
            break;
        const bool sentence = EndsSentence(trimmed);
        const bool comma = trimmed.endsWith(u',') && length >= kCommaLine;
        const bool rest = length >= kRestLine && !notes.empty() && RestsAfter(notes, ticks[i], ticks[i + 1], halfBeat);
        if (sentence || comma || rest)
            breakAt(i);
    }
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!breakAfter[i])
            continue;
        owners[i]->Meta.push_back('\r');
        owners[i]->DLength = static_cast<int32_t>(owners[i]->Meta.size());
        any = true;
    }
    return any;
}

}  // namespace kantiro
