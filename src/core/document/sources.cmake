target_sources(kantiro_core PRIVATE
  document/document.h document/document.cpp
  document/open_song.cpp
  document/audio_song_open.h document/audio_song_open.cpp
  document/transposition_workflow.cpp
  document/options_change.cpp
  document/melody_timing_workflow.cpp
  document/batch.h document/batch.cpp
  document/batch_scan.cpp
  document/set_list.h document/set_list.cpp
  document/set_list_evening.h document/set_list_evening.cpp
  document/song_summary.h document/song_summary.cpp
  document/set_list_navigation.h document/set_list_navigation.cpp
  document/undo_history.h document/undo_history.cpp
  document/undo_steps.cpp
  document/recovery.h document/recovery.cpp
)
