#include "lyrics/song_lyrics_reader.h"

#include "lyrics/line_classes.h"
#include "settings/settings.h"
#include "song/midi_error.h"

#include <QCoreApplication>

namespace kantiro {

QString LyricsReadErrorMessage()
{
    return QCoreApplication::translate("SongLyricsReader", "Fehler beim Einlesen der Lyrics oder unbekanntes Lyrics-Format!");
}

namespace {

[[noreturn]] void FailReading()
{
    throw EMidiError(LyricsReadErrorMessage());
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Every rewrite of Meta goes through here, so that DLength always equals its byte count.
void SetMeta(TypMidiEvent& e, std::string bytes)
{
    e.Meta = std::move(bytes);
    e.DLength = static_cast<int32_t>(e.Meta.size());
}

// The text a lyric is compared with: decoded, without the zeros that pad it.
QString ComparisonText(const std::string& bytes, TLyricsEncoding encoding)
{
    // Example: "la\0x\0" compares as "la", since text after the first zero is ignored; "\0la"
    // compares as an empty string.
    std::string_view view(bytes);
    while (!view.empty() && view.back() == '\0')
        view.remove_suffix(1);
    if (view.empty())
        FailReading();  // a lyric of zero bytes only holds no text at all
    if (view.front() == '\0')
        return QString();
    return DecodeLyricBytes(view.substr(0, view.find('\0')), encoding);
}

// Appends the text of a syllable's bytes without its zero bytes. The bytes are decoded as a
// whole, since a UTF-8 character takes several of them.
void AppendText(QString& line, std::string_view bytes, TLyricsEncoding encoding)
{
    while (!bytes.empty()) {
        // With no zero left, find gives npos, clamped to the size; the final remove_prefix then
        // empties the view. Example: "ab\0\0c" appends "ab", skips the empty run and appends "c".
        const size_t zero = std::min(bytes.find('\0'), bytes.size());
        if (zero > 0)
            line += DecodeLyricBytes(bytes.substr(0, zero), encoding);
        bytes.remove_prefix(std::min(zero + 1, bytes.size()));
    }
}

// counter_ is the index of the line being filled, -1 until the first text arrives. lineStart_ is
// the position where the current line's first text began; a break inside a syllable gives it to
// the next line too.
class TLineCollector {
public:
    explicit TLineCollector(ALyrics& lines) : lines_(lines) {}

    bool Started() const { return counter_ >= 0; }
    int32_t Counter() const { return counter_; }

    TLyrics& Current() { return Line(counter_); }

    void StartFirstLine()
    {
        if (counter_ < 0)
            counter_ = 0;
        Line(0);
    }
    // The new entry's text is cleared and its position set, so a reused entry starts fresh.
    void NextLine(int32_t position)
    {
        TLyrics& line = Line(++counter_);
        line.Text.clear();
        line.SongPosition = position;
    }
    // Only the first syllable after ClearStart sets the line's position; later syllables of the
    // same line leave it as it is.
    void MarkStart(int32_t position)
    {
        if (lineStart_ >= 0)
            return;
        lineStart_ = position;
        Current().SongPosition = position;
    }
    void ClearStart() { lineStart_ = -1; }
    int32_t Start() const { return lineStart_; }

private:
    // Grows the array as needed, each new line at position -1 until something gives it one.
    TLyrics& Line(int32_t index)
    {
        while (lines_.size() <= static_cast<size_t>(index)) {
            TLyrics fresh;
            fresh.SongPosition = -1;
            lines_.push_back(fresh);
        }
        return lines_[static_cast<size_t>(index)];
    }

    ALyrics& lines_;
    int32_t counter_ = -1;
    int32_t lineStart_ = -1;  // -1: no line start yet
};

// Drops leading lines for as long as one of the marks starts within the first 20 characters of the
// lowercased text.
void TrimLeadingPressLines(ALyrics& lines)
{
    static const QStringList marks{QStringLiteral("tonhaus"), QStringLiteral("ton-haus"), QStringLiteral("ton haus")};
    while (!lines.empty()) {
        const QString first = lines.front().Text.toLower();
        bool found = false;
        for (const QString& mark : marks) {
            const qsizetype at = first.indexOf(mark);
            found = found || (at >= 0 && at < 20);
        }
        if (!found)
            return;
        lines.erase(lines.begin());
    }
}

// For a run of one to three blank lines, only the last blank one moves to 8 ticks before the text
// line after it. Since positions already rise by at least 8, this only ever moves a line later and
// keeps the order. A run at the end of the array is left alone.
void PlaceBlankLinesBeforeText(ALyrics& lines)
{
    const auto blank = [&](size_t i) { return IsBlankLine(lines[i].Text); };
    // Needs at least two lines, which the caller checks; with none, last would wrap around.
    const size_t last = lines.size() - 1;
    size_t i = 1;
    while (i + 1 <= last) {
        if (!blank(i)) {
            ++i;
            continue;
        }
        if (!blank(i + 1)) {
            lines[i].SongPosition = lines[i + 1].SongPosition - 8;
            i += 2;
        } else if (i + 1 == last) {
            i += 2;
        } else if (!blank(i + 2)) {
            lines[i + 1].SongPosition = lines[i + 2].SongPosition - 8;
            i += 3;
        } else if (i + 2 == last) {
            i += 3;
        } else {
            lines[i + 2].SongPosition = lines[i + 3].SongPosition - 8;
            i += 4;
        }
    }
}

}  // namespace

void ReadSongLyrics(TSong& song, const TSettings& settings)
{
    TMyTrack& track = song.LyricsTrack();
    const auto isLyric = [](const TypMidiEvent& e) { return e.Command == kCommandMeta && e.MType == kMetaLyric; };

    // This pass stops before TrkLastEvent; the second pass removes '%' events by their first byte
    // anyway.
    for (PtrMidiEvent e = track.TrkFirstEvent; e && e != track.TrkLastEvent; e = e->NextEvent) {
        if (!isLyric(*e) || e->Meta.empty())
            continue;
        if (e->Meta.front() == '%')
            e->DLength = 0;
        else if (e->Meta.size() >= 2 && e->Meta.compare(0, 2, "<<") == 0)
            SetMeta(*e, e->Meta.substr(1));
    }

    song.LyricsArray.clear();
    song.LyricsArray.reserve(2 * static_cast<size_t>(std::max(song.LyricsArrayElements, 0)) + 2);
    TLineCollector lines(song.LyricsArray);
    bool noticeSeen = false;

    PtrMidiEvent previous = track.TrkFirstEvent;
    // previous trails e, so RemoveEventAfter(previous) unlinks e. previous advances only when e
    // stays in the track.
    while (PtrMidiEvent e = previous->NextEvent) {
        if (!isLyric(*e)) {
            previous = e;
            continue;
        }
        const auto removeEvent = [&] { song.RemoveEventAfter(track, previous); };
        if (e->DLength == 0 || e->Meta.empty() || e->Meta.front() == '%') {
            removeEvent();
            continue;
        }
        // Only the first LF is handled: "la\r\n" becomes "la\r" and "la\n" becomes "la\r".
        if (const size_t lf = e->Meta.find('\n'); lf != std::string::npos) {
            std::string bytes = e->Meta;
            if (bytes.find('\r') != std::string::npos)
                bytes.erase(lf, 1);
            else
                bytes[lf] = '\r';
            SetMeta(*e, std::move(bytes));
        }
        const QString comparison = ComparisonText(e->Meta, song.LyricsEncoding);
        if (comparison == settings.CopyrightString) {
            noticeSeen = true;
            removeEvent();
            continue;
        }
        // A lone break closes the current line and keeps its event. An empty line takes the
        // break's position. Before the first text or after the notice, the break is removed
        // instead.
        if (e->Meta == "\r") {
            if (!noticeSeen && lines.Started()) {
                if (lines.Current().Text.isEmpty())
                    lines.Current().SongPosition = e->Position;
                lines.NextLine(-1);
                lines.ClearStart();
                previous = e;
            } else {
                removeEvent();
            }
            continue;
        }
        if ((noticeSeen || !lines.Started()) && IsBlankLine(comparison)) {
            removeEvent();
            continue;
        }
        noticeSeen = false;
        lines.StartFirstLine();
        lines.MarkStart(e->Position);

        // Example: "la\rla" at 200 appends "la", then opens a line at the ended line's start that
        // gets the second "la"; "\rla" opens a line at 200; "la\r" ends the line and leaves the
        // next one without a position.
        const std::string_view bytes = e->Meta;
        const size_t lastIndex = bytes.size() - 1;
        size_t textStart = 0;
        for (size_t i = 0; i <= lastIndex; ++i) {
            if (!IsLineBreak(bytes[i]))
                continue;
            AppendText(lines.Current().Text, bytes.substr(textStart, i - textStart), song.LyricsEncoding);
            textStart = i + 1;
            if (i == 0) {
                lines.NextLine(e->Position);
                lines.ClearStart();
                lines.MarkStart(e->Position);
            } else if (i == lastIndex) {
                lines.NextLine(-1);
                lines.ClearStart();
            } else {
                // The new line shares the start of the one just ended, because lineStart_ is not
                // cleared; the rising pass then sets it 8 ticks later.
                lines.NextLine(lines.Start());
            }
        }
        AppendText(lines.Current().Text, bytes.substr(textStart), song.LyricsEncoding);
        previous = e;
    }

    ALyrics& result = song.LyricsArray;
    // No break ever closed a line: the song has no lines, and this is not an error.
    if (lines.Counter() < 1) {
        song.LyricsArrayElements = 0;
        result.clear();
        return;
    }
    result.resize(static_cast<size_t>(lines.Counter()));  // the unfinished last line is dropped
    TrimLeadingPressLines(result);
    if (!result.empty()) {
        // Example: positions 100, 100, 300 become 108, 116, 300.
        result[0].SongPosition = std::max(result[0].SongPosition, 108);
        for (size_t i = 1; i < result.size(); ++i)
            if (result[i].SongPosition <= result[i - 1].SongPosition)
                result[i].SongPosition = result[i - 1].SongPosition + 8;
        if (result.size() >= 2)
            PlaceBlankLinesBeforeText(result);
    }
    while (!result.empty() && result.back().Text.isEmpty())
        result.pop_back();
    song.LyricsArrayElements = static_cast<int32_t>(result.size());
    if (result.empty())
        FailReading();
}

}  // namespace kantiro
