# The software synthesizer: FluidSynth with its SoundFont, the volume's gain curve, and a MIDI
# song rendered offline into a WAV file.
target_sources(kantiro_playback PRIVATE
  synth/fluid_synth.h synth/fluid_synth.cpp
  synth/synth_output.h
  synth/soundfont.h synth/soundfont.cpp
  synth/gain_curve.h synth/gain_curve.cpp
  synth/offline_render.h synth/offline_render.cpp
)
