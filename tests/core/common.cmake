target_sources(core_tests PRIVATE
  common/cp1252_test.cpp
  common/lyrics_encoding_test.cpp
  common/qstring_printer.h
  common/fake_prompt.h
  common/test_files.h
)
