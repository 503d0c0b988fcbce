# Dispatcher lateness from the real thread; bench/peers/compare_render.sh compares rendering.
kantiro_benchmark(dispatch_lateness dispatch_lateness.cpp)
target_link_libraries(dispatch_lateness PRIVATE kantiro_playback kantiro_bandview kantiro_band_clients)
# The synthesizer's conversion to the device's rate beside the linear interpolation it replaced.
kantiro_benchmark(resampling resampling.cpp)
target_link_libraries(resampling PRIVATE kantiro_playback)
target_include_directories(resampling PRIVATE ${PROJECT_SOURCE_DIR}/tests/playback)
# The MIDI input with a real JACK server: pedal latency, following accuracy, Song Position jumps.
kantiro_benchmark(midi_in_bench midi_in.cpp ${PROJECT_SOURCE_DIR}/tests/playback/jack_midi_sender.cpp)
target_link_libraries(midi_in_bench PRIVATE kantiro_playback PkgConfig::RTMIDI PkgConfig::JACK)
target_include_directories(midi_in_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/playback)
