# Sound from the computer: the software synthesizer and its SoundFont, the audio devices, the
# rate conversion, rendering offline into a WAV file, the volume's gain.
target_sources(kantiro_playback PRIVATE
  audio/vsti_form.h audio/vsti_form.cpp
  audio/fluid_synth.h audio/fluid_synth.cpp
  audio/synth_output.h
  audio/soundfont.h audio/soundfont.cpp
  audio/rtaudio_api.h
  audio/audio_devices.h audio/audio_devices.cpp
  audio/drift_resampler.h audio/drift_resampler.cpp
  audio/gain_curve.h audio/gain_curve.cpp
  audio/offline_render.h audio/offline_render.cpp
  audio/wav_file.h audio/wav_file.cpp
)
