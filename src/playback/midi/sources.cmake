# Playing MIDI: the player and its dispatcher thread, the outputs (RtMidi, a recording one for
# tests), chasing controllers and programs, the player's messages and its lateness.
target_sources(kantiro_playback PRIVATE
  midi/midi_player.h midi/midi_player.cpp
  midi/dispatcher_thread.h midi/dispatcher_thread.cpp
  midi/chased_data.h midi/chased_data.cpp
  midi/live_key.h midi/live_key.cpp
  midi/midi_output.h
  midi/rtmidi_output.h midi/rtmidi_output.cpp
  midi/recording_midi_output.h midi/recording_midi_output.cpp
  midi/player_message.h midi/player_message.cpp
  midi/lateness_stats.h midi/lateness_stats.cpp
)
