# Chords: their names, which lines hold them, and moving them to another key.
target_sources(kantiro_core PRIVATE
  lyrics/chords/chord_names.h lyrics/chords/chord_names.cpp
  lyrics/chords/chord_line_scanner.h lyrics/chords/chord_line_scanner.cpp
  lyrics/chords/chord_transpose.h lyrics/chords/chord_transpose.cpp
  lyrics/chords/lyric_line_transpose.h lyrics/chords/lyric_line_transpose.cpp
  lyrics/chords/transposition.h lyrics/chords/transposition.cpp
)
