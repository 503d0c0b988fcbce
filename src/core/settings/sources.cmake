target_sources(kantiro_core PRIVATE
  settings/settings.h settings/settings.cpp
)
