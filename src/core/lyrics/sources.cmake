# The words of a song: what a line is, reading a song's own words and cleaning them, writing
# lines back into the song, and the rooms beside: chords, timing, files of other programs,
# document readers and words as a person reads them.
include(lyrics/chords/sources.cmake)
include(lyrics/timing/sources.cmake)
include(lyrics/formats/sources.cmake)
include(lyrics/readers/sources.cmake)
include(lyrics/words/sources.cmake)
target_sources(kantiro_core PRIVATE
  lyrics/keyword_lists.h
  lyrics/line_classes.h lyrics/line_classes.cpp
  lyrics/line_cleaning.h lyrics/line_cleaning.cpp
  lyrics/decimal_field.h lyrics/decimal_field.cpp
  lyrics/song_lyrics_reader.h lyrics/song_lyrics_reader.cpp
  lyrics/karaoke_words.h lyrics/karaoke_words.cpp
  lyrics/stacked_verses.h lyrics/stacked_verses.cpp
  lyrics/dictionary_words.h lyrics/dictionary_words.cpp
  lyrics/song_words.h lyrics/song_words.cpp
  lyrics/lyrics_insertion.h lyrics/lyrics_insertion.cpp
  lyrics/text_editing.h lyrics/text_editing.cpp
  lyrics/text_tools.h lyrics/text_tools.cpp
)
