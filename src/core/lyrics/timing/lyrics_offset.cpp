/*
 * Shifts every lyric line by a time offset in milliseconds through the tempo map, then restores
 * order and spacing and refreshes the MTC stamps.
 */
#include "lyrics/timing/lyrics_offset.h"

#include "lyrics/lyrics_insertion.h"
#include "song/time/tempo_map.h"

namespace kantiro {

bool OffsetLyricLines(TSong& song, const TSettings& settings, int milliseconds)
{
    if (milliseconds == 0 || song.LyricsArrayElements <= 0)
        return false;
    ALyrics& lines = song.LyricsArray;
    lines.resize(static_cast<size_t>(song.LyricsArrayElements));
    for (TLyrics& line : lines) {
        // Times clamp at 0 ms: a line at 300 ms with an offset of 500 lands at position 0.
        const int64_t time = std::max<int64_t>(0, int64_t(TimeOfPosition(song, line.SongPosition)) - milliseconds);
        line.SongPosition = TimeToSongPosition(song, static_cast<int32_t>(std::min<int64_t>(time, INT32_MAX)));
    }
    // The first line never stands before tick 108.
    lines.front().SongPosition = std::max(lines.front().SongPosition, 108);
    // A line pushed before its predecessor is placed 4 ticks behind it, e.g. 900 after 960 becomes
    // 964; the check chains down the list.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].SongPosition < lines[i - 1].SongPosition)
            lines[i].SongPosition = lines[i - 1].SongPosition + 4;
    SpaceLinesAsWritten(song, settings);
    UpdateLyricsMTC(song);
    return true;
}

}  // namespace kantiro
