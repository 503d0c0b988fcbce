# What every room of playback shares: the replaceable clock and the lock-free hand-off.
target_sources(kantiro_playback PRIVATE
  clock.h
  spsc_ring.h
)
include(midi/sources.cmake)
include(synth/sources.cmake)
include(audio/sources.cmake)
include(input/sources.cmake)
