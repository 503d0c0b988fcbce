target_sources(core_tests PRIVATE
  settings/settings_test.cpp
  settings/access_key_test.cpp
)
