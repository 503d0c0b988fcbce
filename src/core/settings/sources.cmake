target_sources(kantiro_core PRIVATE
  settings/settings.h settings/settings.cpp
  settings/remote_binding.h settings/remote_binding.cpp
  settings/settings_store.h settings/settings_store.cpp
  settings/settings_loader.h settings/settings_loader.cpp
  settings/access_key.h settings/access_key.cpp
)
