#pragma once

#include "song/song.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// A sounding note of a track: from its note-on to its note-off, in ticks.
struct TNote {
    int32_t On = 0;
    int32_t Off = 0;
    uint8_t Pitch = 0;
    uint8_t Channel = 0;
};
using ANotes = std::vector<TNote>;

// The notes of a source track in the order they start. A note-on meets the note-off of the
// same key and channel (also a note-on with velocity 0); a note never switched off ends at the
// end of the song.
ANotes NotesOfTrack(const TSong& song, int track);

}  // namespace kantiro
