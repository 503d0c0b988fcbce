# Opening an audio song from arbitrary bytes: the file checks, decoding, seeks, tags.
kantiro_fuzz_target(fuzz_audio_file fuzz_audio_file.cpp)
