# Opening an audio song from arbitrary bytes: the file checks, decoding, seeks, tags.
kantiro_fuzz_target(fuzz_audio_file fuzz_audio_file.cpp)
# The whole opening of an audio song through the door: file, tags, beat grid, sidecar, lines.
kantiro_fuzz_target(fuzz_audio_song fuzz_audio_song.cpp)
