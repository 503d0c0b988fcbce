#pragma once

#include "common/lyrics_encoding.h"
#include "lyrics/syllable_layout.h"

namespace kantiro {

// Songs of bare syllables without any mark (no blank anywhere, no "-" where a word goes on),
// as notation programs also write them: when there are more than a handful of syllables, a
// spelling dictionary decides where words end (lyrics/words/word_joining.h), and those
// syllables get a blank after them, before a line break that ends them. The dictionaries are
// only touched when the song needs them. Returns whether the step applied.
bool JoinWordsByDictionary(const ALyricEvents& events, TLyricsEncoding encoding);

}  // namespace kantiro
