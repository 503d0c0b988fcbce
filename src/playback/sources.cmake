target_sources(kantiro_playback PRIVATE
  audio_devices.h audio_devices.cpp
  rtaudio_api.h
  chased_data.h chased_data.cpp
  clock.h
  dispatcher_thread.h dispatcher_thread.cpp
  drift_resampler.h drift_resampler.cpp
  fluid_synth.h fluid_synth.cpp
  gain_curve.h gain_curve.cpp
  lateness_stats.h lateness_stats.cpp
  midi_output.h
  midi_player.h midi_player.cpp
  offline_render.h offline_render.cpp
  player_message.h player_message.cpp
  recording_midi_output.h recording_midi_output.cpp
  rtmidi_output.h rtmidi_output.cpp
  soundfont.h soundfont.cpp
  spsc_ring.h
  synth_output.h
  vsti_form.h vsti_form.cpp
  wav_file.h wav_file.cpp
)
