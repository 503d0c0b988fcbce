#pragma once

#include "song/song.h"

namespace kantiro {

// Rewrites every tempo event of every track by `Diff` whole beats per minute (the tempo list
// follows). A song without any tempo event plays at 120: it gets one at its start, in the
// first track. Throws EMidiError and changes nothing when a tempo would leave the range a
// tempo event holds.
void ChangeTempo(TSong& song, int Diff);

// Plays the song at `percent` of its tempo (every tempo event's beats per minute scaled by it,
// a song without one from 120), then the time map and event times anew: the song as a player
// with that tempo would play it. Throws EMidiError and changes nothing when a tempo would leave
// the range a tempo event holds.
void ScaleTempo(TSong& song, int percent);

// What "OK" of the tempo dialog applies: the change from the difference already applied
// (PrevTempoDiff) to `difference`, then the time map and event times anew.
// Returns false when there was nothing to change.
bool ApplyTempoDifference(TSong& song, int difference, int& PrevTempoDiff);

}  // namespace kantiro
