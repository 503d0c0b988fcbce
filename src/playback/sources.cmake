target_sources(kantiro_playback PRIVATE
  arrival_fit.h arrival_fit.cpp
  audio_devices.h audio_devices.cpp
  beat_clock_follower.h beat_clock_follower.cpp
  rtaudio_api.h
  chased_data.h chased_data.cpp
  clock.h
  dispatcher_thread.h dispatcher_thread.cpp
  drift_resampler.h drift_resampler.cpp
  external_follower.h external_follower.cpp
  fluid_synth.h fluid_synth.cpp
  gain_curve.h gain_curve.cpp
  lateness_stats.h lateness_stats.cpp
  midi_input.h midi_input.cpp
  jack_midi_input.h jack_midi_input.cpp
  midi_output.h
  midi_player.h midi_player.cpp
  mtc_follower.h mtc_follower.cpp
  offline_render.h offline_render.cpp
  player_message.h player_message.cpp
  recording_midi_output.h recording_midi_output.cpp
  remote_control.h remote_control.cpp
  rtmidi_output.h rtmidi_output.cpp
  soundfont.h soundfont.cpp
  spsc_ring.h
  synth_output.h
  vsti_form.h vsti_form.cpp
  wav_file.h wav_file.cpp
)
