include(lyrics/readers/readers.cmake)
target_sources(core_tests PRIVATE
  lyrics/lyrics_song_support.h
  lyrics/keyword_settings.h
  lyrics/line_classes_test.cpp
  lyrics/chords/chord_names_test.cpp
  lyrics/chords/chord_transpose_test.cpp
  lyrics/chords/lyric_line_transpose_test.cpp
  lyrics/timing/timing_capture_test.cpp
  lyrics/timing/melody_timing_test.cpp
  lyrics/formats/lrc_file_test.cpp
  lyrics/formats/lrc_sidecar_test.cpp
  lyrics/formats/dke_file_test.cpp
  lyrics/words/word_joining_test.cpp
  lyrics/words/syllable_count_test.cpp
)
