include(lyrics/chords.cmake)
include(lyrics/readers/readers.cmake)
target_sources(core_tests PRIVATE
  lyrics/lyrics_song_support.h
  lyrics/timing_capture_test.cpp
  lyrics/melody_timing_test.cpp
  lyrics/words/word_joining_test.cpp
  lyrics/words/syllable_count_test.cpp
)
