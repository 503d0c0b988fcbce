target_sources(core_tests PRIVATE
  stage/stage_lines_test.cpp
  stage/band_state_test.cpp
  stage/live_chords_test.cpp
)
