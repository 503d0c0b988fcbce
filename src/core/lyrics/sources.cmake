include(lyrics/chords.cmake)
include(lyrics/readers/sources.cmake)
include(lyrics/words/sources.cmake)
target_sources(kantiro_core PRIVATE
  lyrics/line_cleaning.h lyrics/line_cleaning.cpp
  lyrics/decimal_field.h lyrics/decimal_field.cpp
  lyrics/song_lyrics_reader.h lyrics/song_lyrics_reader.cpp
  lyrics/karaoke_words.h lyrics/karaoke_words.cpp
  lyrics/syllable_layout.h lyrics/syllable_layout.cpp
  lyrics/stacked_verses.h lyrics/stacked_verses.cpp
  lyrics/dictionary_words.h lyrics/dictionary_words.cpp
  lyrics/breath_lines.h lyrics/breath_lines.cpp
  lyrics/song_words.h lyrics/song_words.cpp
  lyrics/lyrics_insertion.h lyrics/lyrics_insertion.cpp
  lyrics/text_editing.h lyrics/text_editing.cpp
  lyrics/dke_file.h lyrics/dke_file.cpp
  lyrics/lrc_file.h lyrics/lrc_file.cpp
  lyrics/text_tools.h lyrics/text_tools.cpp
  lyrics/timing_capture.h lyrics/timing_capture.cpp
  lyrics/melody_alignment.h lyrics/melody_alignment.cpp
  lyrics/melody_timing.h lyrics/melody_timing.cpp
  lyrics/lyrics_text_file.h lyrics/lyrics_text_file.cpp
  lyrics/lyrics_offset.h lyrics/lyrics_offset.cpp
  lyrics/transposition.h lyrics/transposition.cpp
)
