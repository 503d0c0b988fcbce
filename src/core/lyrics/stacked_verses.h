#pragma once

#include "song/song.h"

namespace kantiro {

// Notation programs write each verse into a track of its own, all sung to the same notes; the
// decoder gathers the lyric events of every track into the lyrics track one track after the
// other. When two or more tracks carry words whose events mostly fall on the same ticks (more
// than half of the smaller track's events within 4 ticks of the other's), the words of the
// first verse (the track whose name or first words say verse 1, else the lowest track) stay the
// song's lyrics, and the lyric events of the verses stacked on it go back into their own tracks,
// each to the place in its track it was decoded from, where saving leaves them as they are.
// Their track numbers go to OtherVerseTracks.
// A song saved that way holds its first verse as written lines (each line an event followed by
// one holding its line break) in one track and the other verses as they came in theirs: that
// form alone tells the verses apart again, whatever became of the lines' timing, so that opening
// and saving again keeps every verse where it is.
// Format 1 songs only: a format 0 song has one track. Linear in the number of lyric events,
// apart from sorting the ticks of verses compared with each other.
void SeparateStackedVerses(TSong& song);

}  // namespace kantiro
