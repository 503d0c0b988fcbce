/*
 * Rewrites the Meta bytes of the lyric events in place so that line breaks become carriage returns
 * inside the syllables. Karaoke "/" and "\" marks turn into breaks, bare syllables joined by "-"
 * get blanks, and breaks before the first syllable are dropped. Every rewrite keeps DLength equal
 * to the Meta size. ReadLineMarks reads marks only when HasOwnLineBreaks finds no breaks in the
 * song.
 */
#include "lyrics/timing/syllable_layout.h"

#include "song/midi_event.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kantiro {

namespace {

constexpr std::string_view kLineBreaks = "\r\n";

bool IsLineMark(char c)
{
    return c == '/' || c == '\\';
}

bool StartsWithMark(std::string_view text)
{
    return !text.empty() && IsLineMark(text.front());
}

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of(kLineBreaks) != std::string_view::npos;
}

// Where the mark at the end of the text is (blanks after it aside), or npos. A lone mark
// is a start mark.
size_t EndMarkAt(std::string_view text)
{
    // Example: "la/ " gives 2, while a lone "/" gives npos because last is 0.
    const size_t last = text.find_last_not_of(' ');
    return last != std::string_view::npos && last > 0 && IsLineMark(text[last]) ? last : std::string_view::npos;
}

void SetText(TypMidiEvent& e, std::string text)
{
    e.Meta = std::move(text);
    e.DLength = static_cast<int32_t>(e.Meta.size());
}

// A syllable split into its text and the line breaks that end it.
struct TSyllable {
    std::string_view Text;
    std::string_view Breaks;
};

TSyllable SplitTrailingBreaks(std::string_view bytes)
{
    const size_t end = bytes.find_last_not_of(kLineBreaks);
    const size_t textEnd = end == std::string_view::npos ? 0 : end + 1;
    return {bytes.substr(0, textEnd), bytes.substr(textEnd)};
}

bool IsBlankOnly(std::string_view text)
{
    return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

bool HasOwnLineBreaks(const ALyricEvents& events)
{
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string& text = events[i]->Meta;
        // Only a lone "\r" as the last event is exempt; any other carriage return or line feed
        // counts.
        const bool closingBreak = i + 1 == events.size() && text == "\r";
        if (!closingBreak && HoldsLineBreak(text))
            return true;
    }
    return false;
}

void ReadLineMarks(const ALyricEvents& events)
{
    // A song with breaks of its own keeps its slashes as plain text.
    if (HasOwnLineBreaks(events))
        return;
    const bool marked = std::any_of(events.begin(), events.end(), [](PtrMidiEvent e) {
        return StartsWithMark(e->Meta) || EndMarkAt(e->Meta) != std::string_view::npos;
    });
    if (!marked)
        return;
    for (size_t i = 0; i < events.size(); ++i) {
        std::string& text = events[i]->Meta;
        const size_t start = StartsWithMark(text) ? 1 : 0;
        // Trace with a plain next syllable: "/la/" has start 1 and endMark 2. Erasing from 3 gives
        // "/la", the break gives "/la\r", and the start mark gives "\rla\r".
        const size_t endMark = EndMarkAt(std::string_view(text).substr(start));
        if (start == 0 && endMark == std::string_view::npos)
            continue;
        if (endMark != std::string_view::npos) {
            text.erase(start + endMark);  // the mark and the blanks after it
            const bool nextStartsWithMark = i + 1 < events.size() && StartsWithMark(events[i + 1]->Meta);
            // The next syllable's start mark will make this break, so it is counted once.
            if (!nextStartsWithMark)
                text.push_back('\r');
        }
        if (start > 0)
            text.replace(0, 1, i == 0 ? "" : text.front() == '\\' ? "\r\r" : "\r");
        events[i]->DLength = static_cast<int32_t>(text.size());
    }
}

bool JoinBareSyllables(const ALyricEvents& events)
{
    bool continued = false;
    for (PtrMidiEvent e : events) {
        // A blank in any syllable that is not blank-only means the words are already spaced.
        if (e->Meta.find(' ') != std::string::npos && !IsBlankOnly(e->Meta))
            return false;
        const std::string_view text = SplitTrailingBreaks(e->Meta).Text;
        continued = continued || (!text.empty() && text.back() == '-');
    }
    if (!continued)
        return false;
    for (PtrMidiEvent e : events) {
        const TSyllable syllable = SplitTrailingBreaks(e->Meta);
        if (syllable.Text.find_first_not_of(kLineBreaks) == std::string_view::npos || IsBlankOnly(syllable.Text))
            continue;
        std::string text(syllable.Text);
        if (text.back() == '-')
            text.pop_back();
        else
            text.push_back(' ');
        // Example: "Son-" becomes "Son" and "ne\r" becomes "ne \r", so the line reads "Sonne ".
        SetText(*e, text + std::string(syllable.Breaks));
    }
    return true;
}

void DropLeadingLineBreak(const ALyricEvents& events)
{
    if (events.empty())
        return;
    TypMidiEvent& first = *events.front();
    const size_t text = first.Meta.find_first_not_of(kLineBreaks);
    // A value of 0 means there is no leading break; npos means the syllable is all breaks, and it
    // is kept.
    if (text != 0 && text != std::string::npos)
        SetText(first, first.Meta.substr(text));
}

}  // namespace kantiro
