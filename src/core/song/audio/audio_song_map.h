#pragma once

#include "song/audio/beat_grid.h"
#include "song/song.h"

#include <cstdint>
#include <string>

namespace kantiro {

struct TSettings;

// Ticks per quarter note of an audio song: fine enough that every millisecond of the music is
// a position of its own (a tick lasts at most 0.79 ms down to the slowest grid, 40 per minute).
inline constexpr uint16_t kAudioSongTimeBase = 1920;

// The Standard MIDI File that carries an audio song's time map: one conductor track in 4/4
// with the grid's tempo, ending at `endTick`. When the grid's first beat does not fall on the
// music's start, a first beat of its own length comes before, so that every beat of the grid
// is a beat of the song.
std::string AudioSongConductor(const TBeatGrid& grid, int32_t lengthMs, int32_t endTick);

// Builds an audio song's tracks and time map as every song has them (the conductor track,
// the empty lyrics and prompter tracks, tempo and metre lists, time zones): decoded from
// AudioSongConductor, ending at the tick that is `lengthMs` (at least 1 ms), so that SongLength
// is the music's length exactly. The song must be new or cleared. Throws EMidiError when the
// music is too long for a time map.
void BuildAudioSongTimeMap(TSong& song, int32_t lengthMs, const TBeatGrid& grid, const TSettings& settings);

// The position of a time in the music (ms), never past the song's last tick.
int32_t AudioSongPosition(const TSong& song, int64_t ms);

}  // namespace kantiro
