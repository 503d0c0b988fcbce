#include "lyrics/dictionary_words.h"

#include "lyrics/words/word_joining.h"
#include "song/midi_event.h"

#include <string_view>

namespace kantiro {

namespace {

constexpr size_t kHandful = 5;
constexpr std::string_view kLineBreaks = "\r\n";

// Where a syllable's text lies between the line breaks before and after it.
struct TTextSpan {
    size_t Start = 0;
    size_t End = 0;
    bool Empty() const { return End <= Start; }
};

TTextSpan TextSpan(std::string_view bytes)
{
    const size_t start = bytes.find_first_not_of(kLineBreaks);
    if (start == std::string_view::npos)
        return {bytes.size(), bytes.size()};
    const size_t last = bytes.find_last_not_of(kLineBreaks);
    return {start, last + 1};
}

QString DecodedText(std::string_view bytes, TLyricsEncoding encoding)
{
    return DecodeLyricBytes(bytes.substr(0, bytes.find('\0')), encoding);
}

}  // namespace

bool JoinWordsByDictionary(const ALyricEvents& events, TLyricsEncoding encoding)
{
    size_t syllableCount = 0;
    for (PtrMidiEvent e : events) {
        if (e->Meta.find(' ') != std::string::npos)
            return false;
        const TTextSpan span = TextSpan(e->Meta);
        if (span.Empty())
            continue;
        if (e->Meta[span.End - 1] == '-')
            return false;
        ++syllableCount;
    }
    if (syllableCount <= kHandful)
        return false;

    ABareSyllables syllables;
    std::vector<PtrMidiEvent> owners;
    syllables.reserve(syllableCount);
    bool breakPending = false;
    for (PtrMidiEvent e : events) {
        const TTextSpan span = TextSpan(e->Meta);
        if (span.Empty()) {
            breakPending = breakPending || !e->Meta.empty();
            if (!syllables.empty() && !e->Meta.empty())
                syllables.back().BreakAfter = true;
            continue;
        }
        const std::string_view bytes(e->Meta);
        TBareSyllable syllable;
        syllable.Text = DecodedText(bytes.substr(span.Start, span.End - span.Start), encoding);
        syllable.BreakBefore = span.Start > 0 || breakPending;
        syllable.BreakAfter = span.End < bytes.size();
        // A break inside the syllable ends a word there as well.
        const std::string_view inner = bytes.substr(span.Start, span.End - span.Start);
        if (inner.find_first_of(kLineBreaks) != std::string_view::npos) {
            syllable.BreakBefore = true;
            syllable.BreakAfter = true;
        }
        if (syllable.BreakBefore && !syllables.empty())
            syllables.back().BreakAfter = true;
        breakPending = false;
        syllables.push_back(std::move(syllable));
        owners.push_back(e);
    }
    const TWordEnds ends = JoinSyllablesIntoWords(syllables);
    for (size_t i = 0; i < owners.size(); ++i) {
        if (!ends.EndsWord[i])
            continue;
        TypMidiEvent& e = *owners[i];
        e.Meta.insert(TextSpan(e.Meta).End, 1, ' ');
        e.DLength = static_cast<int32_t>(e.Meta.size());
    }
    return true;
}

}  // namespace kantiro
