target_sources(kantiro_core PRIVATE
  document/document.h document/document.cpp
  document/open_song.cpp
  document/transposition_workflow.cpp
  document/options_change.cpp
  document/melody_timing_workflow.cpp
  document/batch.h document/batch.cpp
  document/batch_scan.cpp
)
