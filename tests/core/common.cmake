target_sources(core_tests PRIVATE
  common/cp1252_test.cpp
  common/file_error_text_test.cpp
  common/installed_language.h
  common/lyrics_encoding_test.cpp
  common/regular_file_test.cpp
  common/same_file_test.cpp
  common/special_files.h
  common/qstring_printer.h
  common/fake_prompt.h
  common/test_files.h
)
