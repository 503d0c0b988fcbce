# The song: its events and tracks, reading and writing Standard MIDI Files, and the rooms beside:
# time (tempo map, positions as the user reads them), music (notes, parts, keys) and audio (an
# audio file as a song's music: reading it, its tags, its beat grid and loudness).
include(song/time/sources.cmake)
include(song/music/sources.cmake)
include(song/audio/sources.cmake)
target_sources(kantiro_core PRIVATE
  song/midi_event.h
  song/midi_error.h
  song/prompter_signature.h
  song/event_pool.h song/event_pool.cpp
  song/song.h song/song.cpp
  song/decoder.h song/decoder.cpp
  song/song_end.h song/song_end.cpp
  song/whole_file.h song/whole_file.cpp
  song/song_writer.h song/song_writer.cpp
  song/song_decoding.h song/song_decoding.cpp
  song/song_transpose.h song/song_transpose.cpp
  song/track_order.h
  song/song_copy.h song/song_copy.cpp
)
