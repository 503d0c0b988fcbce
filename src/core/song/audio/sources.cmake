# Audio songs: the file, its tags and what is found in its music (beat grid, loudness).
target_sources(kantiro_core PRIVATE
  song/audio/audio_song.h song/audio/audio_song.cpp
  song/audio/regular_file.h song/audio/regular_file.cpp
  song/audio/mpeg_layout.h song/audio/mpeg_layout.cpp
  song/audio/range_reader.h song/audio/range_reader.cpp
  song/audio/mpeg_length.h song/audio/mpeg_length.cpp
  song/audio/audio_file.h song/audio/audio_file.cpp
  song/audio/stereo_mix.h song/audio/stereo_mix.cpp
  song/audio/audio_tags.h song/audio/audio_tags.cpp
  song/audio/analysis_cache.h song/audio/analysis_cache.cpp
  song/audio/beat_grid.h song/audio/beat_grid.cpp
  song/audio/audio_song_map.h song/audio/audio_song_map.cpp
  song/audio/loudness.h song/audio/loudness.cpp
)
target_link_libraries(kantiro_core PRIVATE
  PkgConfig::SNDFILE PkgConfig::MPG123 PkgConfig::TAGLIB PkgConfig::AUBIO PkgConfig::EBUR128)
