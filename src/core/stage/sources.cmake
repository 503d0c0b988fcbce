target_sources(kantiro_core PRIVATE
  stage/stage_lines.h stage/stage_lines.cpp
)
