# When lines come: the capture by tapping, moving every line, and a first timing from the
# melody with the lines a singer breathes in.
target_sources(kantiro_core PRIVATE
  lyrics/timing/timing_capture.h lyrics/timing/timing_capture.cpp
  lyrics/timing/lyrics_offset.h lyrics/timing/lyrics_offset.cpp
  lyrics/timing/syllable_layout.h lyrics/timing/syllable_layout.cpp
  lyrics/timing/breath_lines.h lyrics/timing/breath_lines.cpp
  lyrics/timing/melody_alignment.h lyrics/timing/melody_alignment.cpp
  lyrics/timing/melody_timing.h lyrics/timing/melody_timing.cpp
)
