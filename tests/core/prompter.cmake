target_sources(core_tests PRIVATE
  prompter/prompter_round_trip_test.cpp
  prompter/zeilo_test_song.h
  prompter/zeilo_characters_test.cpp
  prompter/zeilo_hit_points_test.cpp
  prompter/zeilo_stream_test.cpp
  prompter/zeilo_track_prep_test.cpp
  prompter/zeilo_cleanup_test.cpp
  prompter/zeilo_builder_test.cpp
  prompter/prompter_view_test.cpp
)
