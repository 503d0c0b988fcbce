#pragma once

#include "song/song.h"

namespace kantiro {

// Where the time shown comes from: winding (the slider's value while a wind button or key is
// held), seeking (the slider moved while stopped) or the display timer (the player's time).
enum class TPositionVariant { Winding, Seek, Display };

// What the position display changes for one time of the song.
struct TPositionDisplay {
    bool TempoChanged = false;  // another zone: the tempo hint shows song.gCurrTempo
    int NewCurrentLine = -1;    // a line to make current, -1 for none
    int64_t Measure = 1;
    int64_t Beat = 1;
};

// The measure, beat, tempo and current line of time `pos` (ms). Keeps gCurrTimeZone,
// gCurrTempo and SongPositionTicks (and, seeking, LyricsArrayCounter) of the song.
// `followLines` is false while a text is edited (winding) or while a text is edited or a
// timing is captured (display): the current line then stays. The display timer shows a line
// 50 ms before its time plus `lyricsOffset`; seeking adds `lyricsOffset` to the time itself.
// The lyric line the display shows as current at time `pos` (ms) while the song plays: the
// line whose position is reached 50 ms early plus `lyricsOffset`; before the first line, the
// first. -1 for a song without lines.
int DisplayedLineAt(const TSong& song, int32_t pos, int32_t lyricsOffset);

TPositionDisplay UpdatePositionDisplay(TSong& song, int32_t pos, TPositionVariant variant, int currentLine,
                                       bool followLines, int32_t lyricsOffset);

}  // namespace kantiro
