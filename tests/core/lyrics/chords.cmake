target_sources(core_tests PRIVATE
  lyrics/keyword_settings.h
  lyrics/chord_names_test.cpp
  lyrics/chord_transpose_test.cpp
  lyrics/line_classes_test.cpp
  lyrics/lyric_line_transpose_test.cpp
)
