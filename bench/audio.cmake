# Audio songs: pitch, tempo and pass-through of the chain, the stretcher's cost per block, the
# analyses of a 10-minute MP3 (audio_bench); playback on the real servers under
# scripts/test-servers.sh: Play and seeks until they sound, a 4-minute song with live key
# changes (audio_play_bench).
kantiro_benchmark(audio_bench audio_bench.cpp audio_bench_support.h)
target_link_libraries(audio_bench PRIVATE kantiro_playback)
pkg_check_modules(PULSESIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)
kantiro_benchmark(audio_play_bench audio_play_bench.cpp audio_bench_support.h)
target_link_libraries(audio_play_bench PRIVATE kantiro_playback PkgConfig::PULSESIMPLE)
