/*
 * Carries the lyric lines into a plain or stamped text editor and takes the edited lines back. The
 * plain take cleans the lines; when the line count changes, it parks changed lines near the song's
 * end, then forces 8-tick steps between lines within the song's range. The stamped take turns each
 * line's stamp into a song position through the time zones and never lets a line fall behind the
 * one before it. Both refresh LyricsArrayCopy, which holds texts only.
 */
#include "lyrics/text_editing.h"

#include "lyrics/decimal_field.h"
#include "lyrics/line_classes.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "song/midi_error.h"
#include "song/time/position_text.h"

#include <limits>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr QChar kEndOfFile(0x1A);

int32_t ParkedPosition(const TSong& song, qsizetype count, qsizetype index)
{
    return static_cast<int32_t>(std::max<int64_t>(0, int64_t(song.MaxSongPosition) - int64_t(count - index) * 8));
}

bool Contains1A(const QString& line)
{
    return line.contains(kEndOfFile);
}

int64_t Power10(int exponent)
{
    int64_t value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

// An editor without text takes nothing over: the edit stays open.
TEditEnd EditStaysOpenWithoutText()
{
    TEditEnd result;
    result.NoText = true;
    result.Error = QCoreApplication::translate("TextEditing", "Der Text ist leer - die Bearbeitung bleibt offen.");
    return result;
}

}  // namespace

QStringList BeginEditLines(const TSong& song, bool withStamps)
{
    QStringList lines;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        lines.append(withStamps ? line.MTC + u' ' + line.Text : line.Text);
    }
    return lines;
}

void CopyLyricsTexts(TSong& song)
{
    const size_t count = song.LyricsLineCount();
    song.LyricsArrayCopy.assign(count, TLyrics{});
    for (size_t i = 0; i < count; ++i)
        song.LyricsArrayCopy[i].Text = song.LyricsArray[i].Text;
}

TEditEnd TakePlainEditLines(TSong& song, const QStringList& editorLines)
{
    TEditEnd result;
    QStringList lines = editorLines;
    bool changed = false;
    // Dropped edge lines count as a change even when the remaining text is the same.
    while (!lines.isEmpty() && IsBlankLine(lines.first())) {
        lines.removeFirst();
        changed = true;
    }
    while (!lines.isEmpty() && (IsBlankLine(lines.last()) || Contains1A(lines.last()))) {
        lines.removeLast();
        changed = true;
    }
    if (lines.isEmpty())
        return EditStaysOpenWithoutText();

    const qsizetype n = lines.size();
    const qsizetype oldCount = static_cast<qsizetype>(song.LyricsLineCount());
    ALyrics& array = song.LyricsArray;
    array.resize(static_cast<size_t>(oldCount));
    // New lines start with a placeholder at the song's end. The loop below replaces its text with
    // the cleaned text whenever the two differ.
    for (qsizetype i = oldCount; i < n; ++i) {
        TLyrics placeholder;
        placeholder.MTC = QStringLiteral("-");
        placeholder.SongPosition = song.MaxSongPosition;
        placeholder.Text = QStringLiteral("xxxx");
        array.push_back(placeholder);
    }
    // When the line count changes, each changed line, and every line after the first change, is
    // parked near the end. When the count stays, positions stay as they were.
    for (qsizetype i = 0; i < n; ++i) {
        TLyrics& line = array[static_cast<size_t>(i)];
        const QString cleaned = CleanLyricLine(lines[i], false);
        if (cleaned != line.Text) {
            if (n != oldCount)
                line.SongPosition = ParkedPosition(song, n, i);
            line.Text = cleaned;
            changed = true;
        } else if (changed && n != oldCount) {
            line.SongPosition = ParkedPosition(song, n, i);
        }
    }
    if (n != oldCount) {
        array.resize(static_cast<size_t>(n));
        song.LyricsArrayElements = static_cast<int32_t>(n);
        changed = true;
    }
    // Example: with MaxSongPosition 20 and five parked lines at 0, 0, 0, 4, 12, this pass gives 0,
    // 8, 16, 24, 32. The pass below pins the last line at 12 and pushes the others back to 4, -4,
    // -12, -20, which the floor then raises to 0.
    for (size_t i = 1; i < array.size(); ++i) {
        if (int64_t(array[i].SongPosition) - array[i - 1].SongPosition < 8) {
            array[i].SongPosition = array[i - 1].SongPosition + 8;
            changed = true;
        }
    }
    if (array.back().SongPosition > song.MaxSongPosition - 8) {
        array.back().SongPosition = song.MaxSongPosition - 8;
        // Walks back from the pinned last line, so that each earlier line ends up at least 8 ticks
        // before the next.
        for (size_t i = array.size() - 1; i >= 1; --i) {
            if (int64_t(array[i].SongPosition) - array[i - 1].SongPosition < 8) {
                array[i - 1].SongPosition = array[i].SongPosition - 8;
                changed = true;
            }
        }
    }
    for (TLyrics& line : array)
        line.SongPosition = std::max(line.SongPosition, 0);  // a short song has no room before its start
    // An audio song's first line keeps its time in the music, which its LRC file gave it.
    if (array.front().SongPosition > 108 && !song.Audio)
        array.front().SongPosition = 108;
    UpdateLyricsMTC(song);
    CopyLyricsTexts(song);
    result.Ended = true;
    result.Changed = changed;
    return result;
}

int32_t StampToSongPosition(const TSong& song, const QString& stamp)
{
    // The stamp holds three fields: the measure, m digits at offset 0; the beat, 2 digits after
    // one separator; the ticks, d digits after another. number() packs them into one value that
    // sorts like the time.
    const int m = MeasureDigits(song);
    const int d = TickDigits(song.TimeBase);
    const int64_t measure = DecimalField(stamp, 0, m);
    const int64_t beat = DecimalField(stamp, m + 1, 2);
    const int64_t ticks = DecimalField(stamp, m + 4, d);
    const auto number = [&](int64_t mea, int64_t bea, int64_t tic) { return (mea * 100 + bea) * Power10(d) + tic; };
    const int64_t k = number(measure, beat, ticks);

    const ATimeZone& zones = song.TimeZoneArray;
    const int closingZone = song.TimeZoneArrayElements - 1;
    int found = closingZone;
    // Picks the zone whose start is at or before the stamp and whose successor starts after it.
    // Without such a zone, the last one is used.
    for (int z = 0; z < closingZone; ++z) {
        const TTimeZone& here = zones[static_cast<size_t>(z)];
        const TTimeZone& next = zones[static_cast<size_t>(z) + 1];
        if (number(here.Measure, here.Beat, here.Ticks) <= k && k < number(next.Measure, next.Beat, next.Ticks)) {
            found = z;
            break;
        }
    }
    const TTimeZone& zone = zones[static_cast<size_t>(found)];
    // Example: a 4/4 zone at measure 1, beat 1, ticks 0, position 0, with TimeBase 480; stamp
    // measure 3, beat 2, ticks 120 gives beats 2*4+1 = 9 and a position of 9*480 + 120 = 4440.
    const int64_t beats = (measure - zone.Measure) * zone.TS_Numerator + beat - zone.Beat;
    const int64_t position = zone.SongPosition + beats * 4 * song.TimeBase / std::max<int>(zone.TS_Denominator, 1) +
                             ticks - zone.Ticks;
    // A stamp before the song or far beyond it is held within the song's range of positions.
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, std::numeric_limits<int32_t>::max()));
}

TEditEnd TakeStampedEditLines(TSong& song, const QStringList& editorLines)
{
    TEditEnd result;
    // Each line is its stamp followed by one more character; the text starts after it.
    const int c = StampWidth(song) + 1;
    const auto textPart = [c](const QString& line) { return line.mid(c); };
    QStringList lines = editorLines;
    bool changed = false;
    while (!lines.isEmpty() && (IsBlankLine(lines.first()) || IsBlankLine(textPart(lines.first())))) {
        lines.removeFirst();
        changed = true;
    }
    // Blank lines and end-of-file lines go from anywhere in the text, not only from its ends.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (IsBlankLine(lines[i]) || Contains1A(lines[i])) {
            lines.removeAt(i);
            changed = true;
        }
    }
    while (!lines.isEmpty() && (IsBlankLine(textPart(lines.last())) || Contains1A(lines.last()))) {
        lines.removeLast();
        changed = true;
    }
    if (lines.isEmpty())
        return EditStaysOpenWithoutText();

    const qsizetype n = lines.size();
    ALyrics& array = song.LyricsArray;
    array.resize(std::max(song.LyricsLineCount(), static_cast<size_t>(n)));
    bool timingChanged = false;
    try {
        for (qsizetype l = 0; l < n; ++l) {
            TLyrics& line = array[static_cast<size_t>(l)];
            const QString stamp = lines[l].left(c - 1);
            // Only an edited stamp is read again. A position earlier than the line before takes
            // that line's position and stamp, so the lines never run backwards.
            if (stamp != line.MTC) {
                timingChanged = true;
                line.MTC = stamp;
                line.SongPosition = StampToSongPosition(song, stamp);
                if (l > 0 && line.SongPosition < array[static_cast<size_t>(l) - 1].SongPosition) {
                    line.SongPosition = array[static_cast<size_t>(l) - 1].SongPosition;
                    line.MTC = array[static_cast<size_t>(l) - 1].MTC;
                }
            }
            const QString text = CleanLyricLine(textPart(lines[l]), true);
            if (text != line.Text) {
                line.Text = text;
                changed = true;
            }
        }
    } catch (const EMidiError& error) {
        result.Error = error.Message();
        return result;
    }
    // Takes the new line count; lines beyond it are dropped just below.
    if (n != song.LyricsArrayElements) {
        song.LyricsArrayElements = static_cast<int32_t>(n);
        changed = true;
    }
    array.resize(static_cast<size_t>(n));
    CopyLyricsTexts(song);
    result.Ended = true;
    result.Changed = changed || timingChanged;
    return result;
}

}  // namespace kantiro
