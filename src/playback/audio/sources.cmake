# Audio songs played: the decoder thread, the stretcher, loudness gain and limiter, the player
# and the offline render.
target_sources(kantiro_playback PRIVATE
  audio/stereo_source.h
  audio/decoded_source.h audio/decoded_source.cpp
  audio/audio_stream.h audio/audio_stream.cpp
  audio/stretcher.h audio/stretcher.cpp
  audio/limiter.h audio/limiter.cpp
  audio/audio_chain.h audio/audio_chain.cpp
  audio/audio_feed.h
  audio/audio_player_message.h audio/audio_player_message.cpp
  audio/audio_song_player.h audio/audio_song_player.cpp
  audio/audio_song_render.h audio/audio_song_render.cpp
)
target_link_libraries(kantiro_playback PRIVATE PkgConfig::RUBBERBAND)
