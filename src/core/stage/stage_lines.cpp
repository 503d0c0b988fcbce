#include "stage/stage_lines.h"

#include "lyrics/line_classes.h"
#include "song/music/melody_parts.h"
#include "song/time/position_display.h"
#include "song/time/tempo_map.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr int32_t kLeadMs = 50;        // the display shows a line this much before its time
constexpr int32_t kOpeningTicks = 108;  // where opening a song puts its first line (a title)
constexpr int32_t kNearEndMs = 20000;

int32_t TicksPerBeat(const TSong& song, const TTimeZone& zone)
{
    return std::max(song.TimeBase * 4 / std::max<int>(zone.TS_Denominator, 1), 1);
}

QString WithoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    text.truncate(end);
    return text;
}

// Opening a song puts its first line at the song's start, whatever the line is: a title shown
// before the music, or the first sung line that the melody reaches later. A title stands apart
// (a blank line or a heading follows it) or has no melody under it before the second line;
// without a melody to ask, a first line at the start is taken for a title.
void MarkTheOpeningLine(const TSong& song, AStageLines& lines)
{
    if (lines.size() < 2 || lines.front().SongPosition > kOpeningTicks || lines.front().Sung.isEmpty())
        return;
    TStageLine& first = lines.front();
    first.Title = true;
    if (lines[1].SectionStart)
        return;
    const std::optional<TMelodyPart> melody = GuessMelodyPart(MelodyParts(song));
    if (!melody)
        return;
    const ANotes notes = MelodyLine(song, melody->Track, melody->Channel);
    // A note that starts half a beat before the second line may be that line's pick-up.
    const int32_t before = lines[1].SongPosition - std::max<int32_t>(song.TimeBase / 2, 1);
    if (!notes.empty() && notes.front().On < before) {
        first.Title = false;
        first.SungPosition = std::max(notes.front().On, first.SongPosition);
    }
}

}  // namespace

std::vector<TLineChord> ChordsOfLine(const QString& chordLine)
{
    std::vector<TLineChord> chords;
    for (qsizetype column = 0; column < chordLine.size();) {
        if (chordLine[column].isSpace()) {
            ++column;
            continue;
        }
        qsizetype end = column;
        while (end < chordLine.size() && !chordLine[end].isSpace())
            ++end;
        chords.push_back({static_cast<int>(column), chordLine.mid(column, end - column)});
        column = end;
    }
    return chords;
}

AStageLines BuildStageLines(const TSong& song, const TSettings& settings)
{
    AStageLines lines;
    QString heading;
    bool sectionStart = true;
    int pendingChords = -1;  // a chord line waiting for the sung line below it
    const auto add = [&](int sung, int chords) {
        TStageLine line;
        line.LyricsIndex = sung;
        line.ChordIndex = chords;
        const int anchor = sung >= 0 ? sung : chords;
        // Leading blanks keep the chords over their characters; trailing ones carry nothing.
        if (sung >= 0)
            line.Sung = WithoutTrailingBlanks(song.LyricsArray[static_cast<size_t>(sung)].Text);
        if (chords >= 0)
            line.Chords = WithoutTrailingBlanks(song.LyricsArray[static_cast<size_t>(chords)].Text);
        line.Heading = heading;
        line.SectionStart = sectionStart;
        line.SongPosition = song.LyricsArray[static_cast<size_t>(anchor)].SongPosition;
        line.Time = TimeOfPosition(song, line.SongPosition);
        line.SungPosition = line.SongPosition;
        lines.push_back(line);
        sectionStart = false;
    };
    const auto flushChords = [&] {
        if (pendingChords >= 0)
            add(-1, pendingChords);
        pendingChords = -1;
    };
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const QString& text = song.LyricsArray[i].Text;
        const int row = static_cast<int>(i);
        if (IsBlankLine(text)) {
            flushChords();
            sectionStart = true;
            heading.clear();
        } else if (IsInfoLine(text, settings)) {
            flushChords();
            heading = text.trimmed();
            sectionStart = true;
        } else if (IsChordLine(text, settings)) {
            flushChords();
            pendingChords = row;
        } else {
            add(row, pendingChords);
            pendingChords = -1;
        }
    }
    flushChords();
    MarkTheOpeningLine(song, lines);
    return lines;
}

double BeatsBetween(const TSong& song, int32_t from, int32_t to)
{
    if (from == to || song.TimeZoneArrayElements <= 0)
        return 0;
    const int32_t low = std::min(from, to), high = std::max(from, to);
    double beats = 0;
    for (int z = 0; z < song.TimeZoneArrayElements; ++z) {
        const TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(z)];
        const int32_t start = z == 0 ? INT32_MIN : zone.SongPosition;
        const int32_t end = z + 1 < song.TimeZoneArrayElements ? song.TimeZoneArray[static_cast<size_t>(z) + 1].SongPosition : INT32_MAX;
        const int64_t overlap = int64_t(std::min(end, high)) - std::max(start, low);
        if (overlap > 0)
            beats += static_cast<double>(overlap) / TicksPerBeat(song, zone);
    }
    return from < to ? beats : -beats;
}

TStagePosition StagePositionAt(const TSong& song, const AStageLines& lines, int32_t ms, int32_t lyricsOffset)
{
    TStagePosition at;
    const int row = DisplayedLineAt(song, ms, lyricsOffset);
    at.LyricsLine = row;
    if (lines.empty() || row < 0)
        return at;
    // The time the lines are measured against: the song's time moved as the display moves it.
    const int32_t shownMs = ms + kLeadMs + lyricsOffset;
    const int32_t shownTicks = TimeToSongPosition(song, std::max(shownMs, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int anchor = lines[i].LyricsIndex >= 0 ? lines[i].LyricsIndex : lines[i].ChordIndex;
        if (anchor <= row && lines[i].SongPosition <= shownTicks)
            at.Current = static_cast<int>(i);
    }
    at.Next = at.Current + 1 < static_cast<int>(lines.size()) ? at.Current + 1 : -1;
    if (at.Next >= 0) {
        const TStageLine& next = lines[static_cast<size_t>(at.Next)];
        at.MsToNext = std::max(next.Time - shownMs, 0);
        at.BeatsToNext = std::max(BeatsBetween(song, shownTicks, next.SongPosition), 0.0);
    }
    // The count-in runs until the first line is sung (a title at the song's start shows
    // meanwhile, a sung first line shows from the start and is counted to).
    const auto firstSung = std::find_if(lines.begin(), lines.end(), [](const TStageLine& line) { return !line.Title; });
    const int firstIndex = static_cast<int>(firstSung - lines.begin());
    const bool sungLater = firstSung != lines.end() && firstSung->SungPosition > firstSung->SongPosition;
    if (firstSung != lines.end() && firstSung->SungPosition > kOpeningTicks &&
        (at.Current < firstIndex || (at.Current == firstIndex && sungLater))) {
        const int32_t nowTicks = TimeToSongPosition(song, std::max(ms + lyricsOffset, 0));
        const int beats = static_cast<int>(std::ceil(BeatsBetween(song, nowTicks, firstSung->SungPosition) - 1e-9));
        at.CountIn = beats > 0;
        at.CountInBeats = std::max(beats, 0);
    }
    return at;
}

bool NextTitleDue(const AStageLines& lines, const TStagePosition& at, int32_t ms, int32_t lengthMs)
{
    if (lengthMs <= 0)
        return false;
    const bool lastLineCame = !lines.empty() && at.Current >= 0 && at.Next < 0;
    return lengthMs - ms <= kNearEndMs || lastLineCame;
}

QString StageMessage(const QString& title, const AStageLines& lines, int32_t lengthMs)
{
    if (!lines.empty())
        return QString();
    //: the stage view's and the band page's word when there is nothing to show; Lied → song, Text → lyrics
    return title.isEmpty() && lengthMs <= 0 ? QCoreApplication::translate("StageLines", "Kein Lied geöffnet")
                                            : QCoreApplication::translate("StageLines", "Dieses Lied hat keinen Text");
}

}  // namespace kantiro
