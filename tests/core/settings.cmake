target_sources(core_tests PRIVATE
  settings/settings_test.cpp
)
