target_sources(kantiro_core PRIVATE
  stage/stage_lines.h stage/stage_lines.cpp
  stage/band_state.h stage/band_state.cpp
  stage/live_chords.h stage/live_chords.cpp
)
