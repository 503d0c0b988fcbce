target_sources(playback_tests PRIVATE
  spsc_ring_test.cpp
  sound_system_start_test.cpp
  midi/player_test_support.h
  midi/player_test.cpp
  midi/midi_output_test.cpp
  midi/allocation_test.cpp
  midi/audio_song_transport_test.cpp
  midi/live_key_test.cpp
  midi/live_tempo_test.cpp
  audio/audio_analysis.h
  audio/drift_resampler_test.cpp
  audio/gain_and_devices_test.cpp
  synth/synth_path_test.cpp
  synth/synth_render_test.cpp
  input/follower_test.cpp
  input/remote_control_test.cpp
)
target_sources(playback_tests PRIVATE
  jack_midi_recorder.h jack_midi_recorder.cpp
  real_servers.h
  real_servers_test.cpp
  midi/real_servers_live_key_test.cpp
)
target_sources(playback_tests PRIVATE
  jack_midi_sender.h jack_midi_sender.cpp
  input/real_servers_midi_in_test.cpp
)

# A JACK MIDI source for the black-box test of `kantiro-cli follow` (tests/cli).
add_executable(kantiro_test_midi_sender midi_sender_main.cpp jack_midi_sender.h jack_midi_sender.cpp)
target_link_libraries(kantiro_test_midi_sender PRIVATE kantiro_playback PkgConfig::JACK)
kantiro_warnings(kantiro_test_midi_sender)
