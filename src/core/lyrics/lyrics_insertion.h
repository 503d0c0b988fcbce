#pragma once

#include "song/song.h"

namespace kantiro {

struct TSettings;

// Makes the lyric events of the lyrics track agree with LyricsArray: every line becomes a
// lyric event with its text followed by one holding a carriage return, at least 4 ticks
// apart, led by the copyright notice when one is set. Positions below 0 are taken as 0.
// Throws EMidiError when an event cannot be made.
void InsertLyrics(TSong& song, const TSettings& settings);

// Gives every line the position at which InsertLyrics will write it, so that what is shown
// before the song is saved is what the saved song holds.
void SpaceLinesAsWritten(TSong& song, const TSettings& settings);

// The position texts of every line, from its position.
void UpdateLyricsMTC(TSong& song);

}  // namespace kantiro
