# MIDI coming in: the input (RtMidi, a JACK port of our own that stamps each message), foot
# controllers' actions, and following an external player's beat clock or time code.
target_sources(kantiro_playback PRIVATE
  input/midi_input.h input/midi_input.cpp
  input/jack_midi_input.h input/jack_midi_input.cpp
  input/remote_control.h input/remote_control.cpp
  input/arrival_fit.h input/arrival_fit.cpp
  input/beat_clock_follower.h input/beat_clock_follower.cpp
  input/mtc_follower.h input/mtc_follower.cpp
  input/external_follower.h input/external_follower.cpp
)
