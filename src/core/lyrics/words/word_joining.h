#pragma once

#include "lyrics/words/spelling_dictionary.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kantiro {

// One syllable of a song's words: its text and whether a word ends before or after it for sure
// (a line break or a blank of the song's own stands there).
struct TBareSyllable {
    QString Text;
    bool BreakBefore = false;
    bool BreakAfter = false;
};
using ABareSyllables = std::vector<TBareSyllable>;

// Where the words of bare syllables end, and the dictionary that decided it.
struct TWordEnds {
    std::vector<bool> EndsWord;      // per syllable: a word ends after it
    std::optional<TLanguage> Language;  // none: no dictionary fits, every syllable is a word
    double KnownShare = 0;              // share of the syllables inside words the dictionary knows
    const IWordList* Dictionary = nullptr;  // the dictionary of Language
};

// Joins syllables into the words a dictionary knows best: over the syllables, the split into
// words that puts the most syllables into known words, and with fewer words on a tie ("Stil",
// "le" is "Stille", "a", "way" is "away"). A word never runs over a line break, past
// punctuation that ends a syllable, or into a syllable that starts with a capital after one that
// ends with a lower-case letter. A syllable that is in no known word stands alone.
std::vector<bool> JoinSyllables(const ABareSyllables& syllables, const IWordList& dictionary, double* knownShare = nullptr);

// The share of the syllables that lie in words the dictionary knows when words end where
// `endsWord` says.
double KnownShare(const ABareSyllables& syllables, const std::vector<bool>& endsWord, const IWordList& dictionary);

// Chooses the dictionary whose words cover most syllables, and joins with it. The dictionary
// of `guess` is asked first; when it covers almost all syllables the others are not asked
// (loading a dictionary takes longer than joining a whole song). Without a guess the first
// dictionary that covers almost all syllables is taken. When none covers at least
// half of the syllables, every syllable ends a word. `dictionaryOf` returns the dictionary of
// a language or nullptr when there is none; it is called only for the languages asked.
TWordEnds JoinSyllablesIntoWords(const ABareSyllables& syllables, std::optional<TLanguage> guess,
                                 const std::function<const IWordList*(TLanguage)>& dictionaryOf);

// The same with the installed dictionaries, the language guessed from the syllables. When the
// guessed dictionary is not sure, the others are loaded side by side.
TWordEnds JoinSyllablesIntoWords(const ABareSyllables& syllables);

}  // namespace kantiro
