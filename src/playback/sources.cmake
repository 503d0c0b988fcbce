# What every room of playback shares: the replaceable clock and the lock-free hand-off; and
# the start that asks the sound servers of all rooms on a worker.
target_sources(kantiro_playback PRIVATE
  clock.h
  spsc_ring.h
  sound_system_start.h sound_system_start.cpp
)
include(midi/sources.cmake)
include(synth/sources.cmake)
include(audio/sources.cmake)
include(input/sources.cmake)
