#pragma once

#include "settings/settings.h"
#include "song/song.h"

namespace kantiro {

// Clears the start of every source track for the prompter download: events at ticks 3..8 move
// to ticks 2 and 3, events up to tick 60 move in list order to ticks 61, 62, ..., later ones
// are raised to keep the order, and prompter data bytes left in the track by an earlier
// version of the file are silenced as empty text events.
void PrepareTracksForZeilo(TSong& song, const TSettings& settings);

}  // namespace kantiro
