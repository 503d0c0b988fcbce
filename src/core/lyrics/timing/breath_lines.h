#pragma once

#include "common/lyrics_encoding.h"
#include "lyrics/timing/syllable_layout.h"
#include "song/song.h"

namespace kantiro {

// A song whose words form one line (no line break of its own) gets its lines where a singer
// breathes: after sentence punctuation (. ! ? ; :), after a comma once the line holds 24
// characters, and where the melody under the words rests (half a beat or more between the
// notes of a syllable and the next syllable's, on the track whose notes start with the
// syllables; not before the line holds 10 characters, so a halting melody does not put every
// word on a line of its own). No line grows beyond 45 characters: a longer one is broken at the
// word end nearest its middle. Lines break only where a word ends, and where more than a line's
// worth of syllables holds no word end at all, after any of them; a break is a carriage return
// at the end of the syllable, as lines are written. Returns whether the step applied.
bool SplitIntoBreathLines(const TSong& song, const ALyricEvents& events, TLyricsEncoding encoding);

}  // namespace kantiro
