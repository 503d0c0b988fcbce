#pragma once

#include "settings/settings.h"
#include "song/song.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kantiro {

// One line of the performance as every display shows it (the stage window, the band's page,
// the terminal prompter): a sung line with the chord line right above it, and the section
// heading it falls under.
struct TStageLine {
    int LyricsIndex = -1;       // the sung line's row in the lyrics (the main list's row)
    int ChordIndex = -1;        // the chord line's row, -1 without one
    QString Sung;               // empty for a chord line that no sung line follows (an interlude)
    QString Chords;             // the chords at the columns of the characters they stand over
    QString Heading;            // the info line of the section, empty when it has none
    bool SectionStart = false;  // a blank line or a heading comes before it
    int32_t SongPosition = 0;   // ticks of the line (of the chord line for an interlude)
    int32_t Time = 0;           // milliseconds of the line
    // Where the line's words begin to be sung. The same as SongPosition, but for a sung first
    // line: opening a song moves that to the song's start, the melody still sings it later.
    int32_t SungPosition = 0;
    bool Title = false;  // the song's first line, shown at its start but not sung
};
using AStageLines = std::vector<TStageLine>;

// One chord of a chord line at the column of the character it stands over.
struct TLineChord {
    int Column = 0;
    QString Name;
};
std::vector<TLineChord> ChordsOfLine(const QString& chordLine);

// The stage lines of the song's lyrics as they are now (transposed, captured, moved).
AStageLines BuildStageLines(const TSong& song, const TSettings& settings);

// Where the performance is at a time of the song.
struct TStagePosition {
    int Current = -1;          // the stage line shown as current; -1 before the first one
    int Next = -1;             // the stage line after it; -1 after the last one
    int32_t MsToNext = -1;     // until the next line is shown; -1 when none comes
    double BeatsToNext = 0;    // the same in beats of the song's metre
    bool CountIn = false;      // before the first line: a count-in
    int CountInBeats = 0;      // whole beats still to count (rounded up)
    int LyricsLine = -1;       // the main list's current row at that time
};

// The current and next stage line at `ms` of the song, by the main list's rule: a line shows
// 50 ms before its time, moved by `lyricsOffset`.
TStagePosition StagePositionAt(const TSong& song, const AStageLines& lines, int32_t ms, int32_t lyricsOffset);

// The last 20 seconds of a song, or once its last line has come: every display then shows the
// title that follows ("Nächster Titel: …").
bool NextTitleDue(const AStageLines& lines, const TStagePosition& at, int32_t ms, int32_t lengthMs);

// What a display shows in the place of the lines when there are none: "Kein Lied geöffnet"
// without a song, "Dieses Lied hat keinen Text" for a song without words; empty otherwise.
QString StageMessage(const QString& title, const AStageLines& lines, int32_t lengthMs);

// Beats of the song's metre from tick `from` to tick `to` (negative when `to` comes first).
double BeatsBetween(const TSong& song, int32_t from, int32_t to);

}  // namespace kantiro
