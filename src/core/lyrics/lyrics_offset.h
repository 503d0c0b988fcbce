#pragma once

#include "song/song.h"

namespace kantiro {

struct TSettings;
class IUserPrompt;

// Moves every lyric line by `milliseconds` through the tempo map (a positive offset makes
// the lyrics come earlier), keeps the lines in order where they collide, each behind the line
// break of the one before, as the rewritten lyric events hold them. An offset of 0 changes nothing.
void ApplyLyricsOffset(TSong& song, const TSettings& settings, int milliseconds, IUserPrompt& prompt);

}  // namespace kantiro
