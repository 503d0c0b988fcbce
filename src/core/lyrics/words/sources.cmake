# Words as a person reads them: languages, spelling dictionaries, hyphenation, syllables.
target_sources(kantiro_core PRIVATE
  lyrics/words/language.h lyrics/words/language.cpp
  lyrics/words/spelling_dictionary.h lyrics/words/spelling_dictionary.cpp
  lyrics/words/hyphenation_patterns.h lyrics/words/hyphenation_patterns.cpp
  lyrics/words/syllable_count.h lyrics/words/syllable_count.cpp
  lyrics/words/word_joining.h lyrics/words/word_joining.cpp
)
