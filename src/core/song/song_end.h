#pragma once

#include "song/song.h"

namespace kantiro {

// Moves the end of the song later, to `newMaxSongPosition`, so that events up to one tick
// before it fit: every end-of-track event, the closing entries of the tempo and metre lists,
// the time zones, MaxSongPositionMeasure, the event times and the song length follow.
// A position at or before the current end changes nothing.
void ExtendSongEnd(TSong& song, int32_t newMaxSongPosition);

}  // namespace kantiro
