target_sources(kantiro_core PRIVATE
  document/document.h document/document.cpp
  document/open_song.cpp
  document/transposition_workflow.cpp
)
