#pragma once

#include "song/song.h"

namespace kantiro {

// Brings the words of a freshly decoded song into the layout the lyric line reader expects,
// for the layouts real songs come in: karaoke words in text events become lyric events,
// karaoke line marks become line breaks, bare syllables become words (by their marks, else
// by a spelling dictionary), verses stacked in tracks of their own leave the first verse as
// the lyrics, a song of one line gets lines where a singer breathes, a line break before the
// first syllable goes. Songs that break their lines themselves keep their bytes, the
// leading break aside. Chooses the song's lyrics encoding: UTF-8 when all lyric bytes are
// UTF-8 and need more than ASCII, Windows-1252 otherwise.
void PrepareSongWords(TSong& song);

}  // namespace kantiro
