#include "lyrics/dictionary_words.h"

#include "lyrics/words/word_joining.h"
#include "song/midi_event.h"

#include <string_view>

namespace kantiro {

namespace {

constexpr size_t kHandful = 5;
constexpr std::string_view kLineBreaks = "\r\n";
// A song whose blanks end words in at least this share of its syllables marks its words
// itself: even Latin verse, with its long words, ends a word in every third syllable.
constexpr double kMarkedShare = 0.3;
// The dictionary's words replace the few marks of a song only when they leave clearly fewer
// syllables in unknown words than the song's own marks do.
constexpr double kClearlyBetter = 0.25;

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

bool IsBlankOnly(std::string_view text)
{
    return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

// A syllable event and what its own blanks say.
struct TSyllableEvent {
    PtrMidiEvent Event = nullptr;
    TTextSpan Span;
    bool HoldsBlank = false;       // kept as it is: the song wrote its word ends into it
    bool StartsWithBlank = false;
    bool EndsWithBlank = false;
    bool BlankFollows = false;     // a blank-only event or a syllable that starts with a blank
    bool LineBreakBefore = false;
};

void SetText(TypMidiEvent& e, std::string text)
{
    e.Meta = std::move(text);
    e.DLength = static_cast<int32_t>(e.Meta.size());
}

}  // namespace

bool JoinWordsByDictionary(const ALyricEvents& events, TLyricsEncoding encoding)
{
    std::vector<TSyllableEvent> owners;
    ABareSyllables syllables;
    size_t marks = 0;  // syllables that hold a blank, and blank-only events
    bool breakPending = false;
    bool holdsBlank = false;
    for (PtrMidiEvent e : events) {
        const std::string_view bytes(e->Meta);
        const TTextSpan span = TextSpan(bytes);
        if (span.Empty()) {
            breakPending = breakPending || !bytes.empty();
            if (!syllables.empty() && !bytes.empty())
                syllables.back().BreakAfter = true;
            continue;
        }
        const std::string_view inner = bytes.substr(span.Start, span.End - span.Start);
        if (IsBlankOnly(inner)) {
            // A blank of its own between two syllables: a word ends there.
            ++marks;
            if (!syllables.empty()) {
                syllables.back().BreakAfter = true;
                owners.back().BlankFollows = true;
            }
            continue;
        }
        const size_t first = inner.find_first_not_of(' ');
        const size_t last = inner.find_last_not_of(' ');
        const std::string_view text = inner.substr(first, last - first + 1);
        if (text.back() == '-')
            return false;  // a notation program's word marks, read by JoinBareSyllables
        TSyllableEvent owner;
        owner.Event = e;
        owner.Span = span;
        owner.HoldsBlank = inner.find(' ') != std::string_view::npos;
        owner.StartsWithBlank = first > 0;
        owner.EndsWithBlank = last + 1 < inner.size();
        owner.LineBreakBefore = span.Start > 0 || breakPending;
        marks += owner.HoldsBlank ? 1 : 0;
        holdsBlank = holdsBlank || owner.HoldsBlank;

        TBareSyllable syllable;
        syllable.Text = DecodedText(text, encoding);
        syllable.BreakBefore = owner.LineBreakBefore || owner.StartsWithBlank;
        syllable.BreakAfter = span.End < bytes.size() || owner.EndsWithBlank;
        // A break inside the syllable ends a word there as well; a syllable that holds a blank
        // between its letters stays one piece.
        const bool innerBlank = text.find(' ') != std::string_view::npos;
        if (text.find_first_of(kLineBreaks) != std::string_view::npos || innerBlank) {
            syllable.BreakBefore = true;
            syllable.BreakAfter = true;
        }
        if (syllable.BreakBefore && !syllables.empty())
            syllables.back().BreakAfter = true;
        if (owner.StartsWithBlank && !owners.empty())
            owners.back().BlankFollows = true;
        breakPending = false;
        syllables.push_back(std::move(syllable));
        owners.push_back(owner);
    }
    const size_t syllableCount = syllables.size();
    if (syllableCount <= kHandful || static_cast<double>(marks) >= kMarkedShare * static_cast<double>(syllableCount))
        return false;

    const TWordEnds ends = JoinSyllablesIntoWords(syllables);
    if ((holdsBlank || marks > 0) && ends.Dictionary) {
        // The song marks some word ends itself: its marks stand unless the dictionary's words
        // are clearly better ("Weareabandof" against "We are a band of").
        std::vector<bool> ownEnds(syllableCount, true);
        for (size_t i = 0; i + 1 < syllableCount; ++i)
            ownEnds[i] = syllables[i].BreakAfter || syllables[i + 1].BreakBefore;
        if (KnownShare(syllables, ownEnds, *ends.Dictionary) + kClearlyBetter > ends.KnownShare)
            return false;
    }
    for (size_t i = 0; i < owners.size(); ++i) {
        if (!ends.EndsWord[i])
            continue;
        const TSyllableEvent& owner = owners[i];
        if (owner.EndsWithBlank || owner.BlankFollows)
            continue;
        TypMidiEvent& e = *owner.Event;
        if (!owner.HoldsBlank) {
            std::string text = e.Meta;
            text.insert(owner.Span.End, 1, ' ');
            SetText(e, std::move(text));
            continue;
        }
        // The song's own syllable stays as it is: the next one starts with the blank instead,
        // unless a line break stands between them.
        if (i + 1 < owners.size() && !owners[i + 1].HoldsBlank && !owners[i + 1].LineBreakBefore) {
            TypMidiEvent& next = *owners[i + 1].Event;
            std::string text = next.Meta;
            text.insert(owners[i + 1].Span.Start, 1, ' ');
            SetText(next, std::move(text));
            owners[i + 1].Span.End += 1;
        }
    }
    return true;
}

}  // namespace kantiro
