include(lyrics/chords.cmake)
include(lyrics/readers/readers.cmake)
target_sources(core_tests PRIVATE
  lyrics/lyrics_song_support.h
  lyrics/round_trip_check.h
  lyrics/song_words_test.cpp
  lyrics/corpus_words_test.cpp
  lyrics/song_lyrics_test.cpp
  lyrics/text_editing_test.cpp
  lyrics/dke_file_test.cpp
  lyrics/lrc_file_test.cpp
  lyrics/text_tools_test.cpp
  lyrics/transposition_test.cpp
)
