# Sound out of the computer and audio songs: the audio unit (the device the synthesizer and
# audio songs play on), the devices, rate conversion, WAV files; an audio song's decoder
# thread, the stretcher for key and tempo, loudness gain and limiter, its player and its
# offline render.
target_sources(kantiro_playback PRIVATE
  audio/vsti_form.h audio/vsti_form.cpp
  audio/rtaudio_api.h
  audio/audio_devices.h audio/audio_devices.cpp
  audio/drift_resampler.h audio/drift_resampler.cpp
  audio/wav_file.h audio/wav_file.cpp
  audio/audio_feed.h
  audio/stereo_source.h
  audio/decoded_source.h audio/decoded_source.cpp
  audio/audio_stream.h audio/audio_stream.cpp
  audio/stretcher.h audio/stretcher.cpp
  audio/limiter.h audio/limiter.cpp
  audio/audio_chain.h audio/audio_chain.cpp
  audio/audio_player_message.h audio/audio_player_message.cpp
  audio/audio_song_player.h audio/audio_song_player.cpp
  audio/audio_song_render.h audio/audio_song_render.cpp
)
target_link_libraries(kantiro_playback PRIVATE PkgConfig::RUBBERBAND)
