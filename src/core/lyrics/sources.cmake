include(lyrics/chords.cmake)
include(lyrics/readers/sources.cmake)
target_sources(kantiro_core PRIVATE
)
