target_sources(core_tests PRIVATE
  remote/midi_stream_parser_test.cpp
  remote/remote_trigger_test.cpp
  remote/remote_settings_test.cpp
)
