#pragma once

#include "song/song.h"

namespace kantiro {

struct TSettings;

// Moves every lyric line by `milliseconds` through the tempo map (a positive offset makes
// the lyrics come earlier) and keeps the lines in order where they collide, each behind the
// line break of the one before, as the rewritten lyric events will hold them. Returns false
// (and changes nothing) for an offset of 0 or a song without lines; the lyric events are left
// to the caller.
bool OffsetLyricLines(TSong& song, const TSettings& settings, int milliseconds);

}  // namespace kantiro
