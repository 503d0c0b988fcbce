# Audio songs: the file, its tags and what is found in its music. The tests make their audio
# with sox, espeak-ng and libsndfile, and write tags with TagLib.
target_sources(core_tests PRIVATE
  song/audio/audio_fixtures.h
  song/audio/audio_file_test.cpp
  song/audio/audio_tags_test.cpp
  song/audio/beat_grid_test.cpp
  song/audio/audio_song_map_test.cpp
  song/audio/loudness_test.cpp
  song/audio/mpeg_layout_test.cpp
  song/audio/stereo_mix_test.cpp
)
target_link_libraries(core_tests PRIVATE PkgConfig::SNDFILE PkgConfig::TAGLIB)
