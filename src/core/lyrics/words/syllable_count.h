#pragma once

#include "lyrics/words/language.h"

#include <QString>

namespace kantiro {

class THyphenationPatterns;

// How many syllables a singer gives the line: each word its groups of vowels (an English silent
// "e" not counted), and in words of five letters and more one more where the hyphenation
// patterns of the language break inside a group (not in English, which sings its vowel pairs
// as one); an explicit hyphen always splits. In
// Spanish a word's closing vowel and the next word's opening one are sung as one syllable.
// Punctuation and digits have no syllable; a line of them has none.
int CountSyllables(const QString& line, TLanguage language, const THyphenationPatterns* patterns);

}  // namespace kantiro
