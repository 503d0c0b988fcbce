#pragma once

#include "song/song.h"

namespace kantiro {

// Rewrites every tempo event of track 0 by `Diff` whole beats per minute (the tempo list
// follows). Throws EMidiError and changes nothing when a tempo would fall to 0 or below.
void ChangeTempo(TSong& song, int Diff);

// What "OK" of the tempo dialog applies: the change from the difference already applied
// (PrevTempoDiff) to `difference`, then the time map and event times anew.
// Returns false when there was nothing to change.
bool ApplyTempoDifference(TSong& song, int difference, int& PrevTempoDiff);

}  // namespace kantiro
