target_sources(playback_tests PRIVATE
  audio_analysis.h
  player_test_support.h
  allocation_test.cpp
  drift_resampler_test.cpp
  gain_and_devices_test.cpp
  midi_output_test.cpp
  player_test.cpp
  spsc_ring_test.cpp
  synth_path_test.cpp
  synth_render_test.cpp
)
target_sources(playback_tests PRIVATE
  jack_midi_recorder.h jack_midi_recorder.cpp
  real_servers_test.cpp
)
