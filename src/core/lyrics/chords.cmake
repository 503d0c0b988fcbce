target_sources(kantiro_core PRIVATE
  lyrics/chord_line_scanner.h lyrics/chord_line_scanner.cpp
  lyrics/chord_names.h lyrics/chord_names.cpp
  lyrics/chord_transpose.h lyrics/chord_transpose.cpp
  lyrics/keyword_lists.h
  lyrics/line_classes.h lyrics/line_classes.cpp
  lyrics/lyric_line_transpose.h lyrics/lyric_line_transpose.cpp
)
