#pragma once

#include "settings/settings.h"
#include "song/song.h"

namespace kantiro {

// Removes the prompter data of an earlier run from the prompter track: the Yamaha marker
// notes near the start and every data byte on the current channel and controller number.
// Data written with other settings stays, so callers delete before changing them.
// The song must be loaded.
void DeleteOldZeiloControllers(TSong& song, const TSettings& settings);

}  // namespace kantiro
