#pragma once

#include "lyrics/words/language.h"

#include <QString>

namespace kantiro {

class THyphenationPatterns;

// How many syllables a singer gives the line: words of five letters and more by the
// hyphenation patterns of the language (when there are some), shorter ones by their groups of
// vowels (an English closing silent "e" not counted); an explicit hyphen always splits.
// Punctuation and digits have no syllable; a line of them has none.
int CountSyllables(const QString& line, TLanguage language, const THyphenationPatterns* patterns);

}  // namespace kantiro
