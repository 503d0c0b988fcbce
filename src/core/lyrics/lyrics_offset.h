#pragma once

#include "song/song.h"

namespace kantiro {

struct TSettings;
class IUserPrompt;

// Moves every lyric line by `milliseconds` through the tempo map (a positive offset makes
// the lyrics come earlier), keeps the lines in order 4 ticks apart where they collide and
// rewrites the lyric events. An offset of 0 changes nothing.
void ApplyLyricsOffset(TSong& song, const TSettings& settings, int milliseconds, IUserPrompt& prompt);

}  // namespace kantiro
