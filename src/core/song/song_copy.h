#pragma once

#include "song/song.h"

namespace kantiro {

// A copy of the whole song — events, time map, lyrics and the state kept beside them — with
// events of its own, linked as in the original; pointers into the lists (first note, play
// position, key signatures) point at the copy's events.
TSong CopySong(const TSong& from);

// Roughly what a copy of the song holds in memory, in bytes.
size_t SongMemory(const TSong& song);

}  // namespace kantiro
