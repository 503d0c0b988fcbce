#pragma once

#include "common/lyrics_encoding.h"
#include "lyrics/timing/syllable_layout.h"

namespace kantiro {

// Songs of bare syllables whose blanks mark few or none of their word ends (no "-" where a word
// goes on), as notation programs and their exports write them: blanks in fewer than three in
// ten syllables, counting a blank-only event between two syllables as a blank. When there are
// more than a handful of syllables, a spelling dictionary decides where words end
// (lyrics/words/word_joining.h): a word ends where the song has a blank, and where the
// dictionary's words end. The syllables without a blank that end a word get one after them,
// before a line break that ends them; syllables that hold a blank stay as they are (a word
// that ends after one of them gets its blank at the start of the next syllable). When the
// song's own blanks already give words the dictionary knows about as well, nothing changes.
// Songs whose blanks mark their words need no dictionary and touch none. Returns whether the
// step applied.
bool JoinWordsByDictionary(const ALyricEvents& events, TLyricsEncoding encoding);

}  // namespace kantiro
