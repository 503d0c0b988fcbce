#pragma once

#include "song/song.h"

namespace kantiro {

// How the notes of a song are moved.
struct TNoteTransposition {
    bool Intelligent = true;  // fold each channel into its own range instead of moving all alike
    int Mode = 1;             // 1..4: which range each channel keeps
};

// Moves every note (channel 10 excepted) and key signature by `semitones` from the values as
// loaded, so repeated calls never add up. Throws EMidiError when a note cannot be brought
// into 0..127; the song is then left as it was.
void TransposeSong(TSong& song, int semitones, const TNoteTransposition& how);

}  // namespace kantiro
