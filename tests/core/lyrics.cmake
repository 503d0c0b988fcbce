include(lyrics/chords.cmake)
include(lyrics/readers/readers.cmake)
target_sources(core_tests PRIVATE
  lyrics/lyrics_song_support.h
  lyrics/song_lyrics_test.cpp
  lyrics/text_editing_test.cpp
  lyrics/dke_file_test.cpp
  lyrics/text_tools_test.cpp
  lyrics/transposition_test.cpp
)
