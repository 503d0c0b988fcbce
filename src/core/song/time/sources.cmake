# Time in a song: the tempo map, tempo changes, positions as the user reads them.
target_sources(kantiro_core PRIVATE
  song/time/tempo_map.h song/time/tempo_map.cpp
  song/time/tempo_change.h song/time/tempo_change.cpp
  song/time/position_text.h song/time/position_text.cpp
  song/time/position_display.h song/time/position_display.cpp
)
