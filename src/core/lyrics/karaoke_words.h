#pragma once

#include "song/song.h"

namespace kantiro {

// Karaoke files carry their words as text events: "@" header lines, then one event per
// syllable, "/" at the start of a syllable for a new line and "\" for a new verse. In a song
// without lyric events, a source track with at least four text events that begin with such
// a mark is taken as the words track (the one with the most of them, the first on a tie):
// its text events from the first marked one on, "@" lines aside, become lyric events of the
// lyrics track, counted as decoded lyric events are and closed by a line break the same way.
// In a format 1 song the words track becomes the home of the lyrics when the song is saved.
// Returns whether words were moved.
bool MoveKaraokeWords(TSong& song);

}  // namespace kantiro
