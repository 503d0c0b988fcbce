#pragma once

#include "song/song.h"

namespace kantiro {

struct TSettings;

// Builds LyricsArray from the lyric events of the lyrics track: syllables joined into lines,
// line breaks as carriage returns or line feeds at the start, inside or at the end of a
// syllable, a copyright notice and the blank lyrics after it dropped, positions made rising.
// Events it cannot use are removed from the track. Throws EMidiError when no line holds text
// or a lyric is made of zero bytes only.
void ReadSongLyrics(TSong& song, const TSettings& settings);

// The message shown when the lyric lines cannot be read.
QString LyricsReadErrorMessage();

}  // namespace kantiro
