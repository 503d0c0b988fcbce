target_sources(kantiro_core PRIVATE
  song/midi_event.h
  song/midi_error.h
  song/prompter_signature.h
  song/event_pool.h song/event_pool.cpp
  song/song.h song/song.cpp
  song/decoder.h song/decoder.cpp
  song/tempo_map.h song/tempo_map.cpp
  song/song_end.h song/song_end.cpp
  song/position_text.h song/position_text.cpp
  song/position_display.h song/position_display.cpp
  song/whole_file.h song/whole_file.cpp
  song/song_writer.h song/song_writer.cpp
  song/song_decoding.h song/song_decoding.cpp
  song/note_list.h song/note_list.cpp
  song/gm_instruments.h song/gm_instruments.cpp
  song/melody_parts.h song/melody_parts.cpp
  song/key_signature.h song/key_signature.cpp
  song/song_transpose.h song/song_transpose.cpp
  song/tempo_change.h song/tempo_change.cpp
  song/track_order.h
  song/song_copy.h song/song_copy.cpp
)
