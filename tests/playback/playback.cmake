target_sources(playback_tests PRIVATE
  audio_analysis.h
  player_test_support.h
  allocation_test.cpp
  drift_resampler_test.cpp
  follower_test.cpp
  gain_and_devices_test.cpp
  midi_output_test.cpp
  player_test.cpp
  remote_control_test.cpp
  spsc_ring_test.cpp
  synth_path_test.cpp
  synth_render_test.cpp
)
target_sources(playback_tests PRIVATE
  jack_midi_recorder.h jack_midi_recorder.cpp
  real_servers.h
  real_servers_test.cpp
)
target_sources(playback_tests PRIVATE
  jack_midi_sender.h jack_midi_sender.cpp
  real_servers_midi_in_test.cpp
)

# A JACK MIDI source for the black-box test of `kantiro-cli follow` (tests/cli).
add_executable(kantiro_test_midi_sender midi_sender_main.cpp jack_midi_sender.h jack_midi_sender.cpp)
target_link_libraries(kantiro_test_midi_sender PRIVATE kantiro_playback PkgConfig::JACK)
kantiro_warnings(kantiro_test_midi_sender)
