# Audio songs played: decoder, stretcher, limiter, offline render and the player, with audio
# made by the tests (tests/core/song/audio/audio_fixtures.h).
target_sources(playback_tests PRIVATE
  audio/tone_measure.h
  audio/audio_stream_test.cpp
  audio/stretcher_test.cpp
  audio/limiter_test.cpp
  audio/audio_song_render_test.cpp
  audio/audio_song_player_test.cpp
  audio/jack_audio_recorder.h audio/jack_audio_recorder.cpp
  audio/real_servers_audio_test.cpp
)
target_link_libraries(playback_tests PRIVATE PkgConfig::SNDFILE)
