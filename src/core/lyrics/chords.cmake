target_sources(kantiro_core PRIVATE
  lyrics/line_classes.h lyrics/line_classes.cpp
)
