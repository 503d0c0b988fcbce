# The music in a song: its notes, the parts that could carry the melody, instruments, keys.
target_sources(kantiro_core PRIVATE
  song/music/note_list.h song/music/note_list.cpp
  song/music/gm_instruments.h song/music/gm_instruments.cpp
  song/music/melody_parts.h song/music/melody_parts.cpp
  song/music/key_signature.h song/music/key_signature.cpp
  song/music/key_name.h song/music/key_name.cpp
  song/music/key_tag.h song/music/key_tag.cpp
  song/music/key_finder.h song/music/key_finder.cpp
)
