target_sources(kantiro_core PRIVATE
  common/user_prompt.h
  common/rounding.h
  common/cp1252.h common/cp1252.cpp
  common/lyrics_encoding.h common/lyrics_encoding.cpp
  common/file_error_text.h common/file_error_text.cpp
  common/regular_file.h common/regular_file.cpp
  common/same_file.h common/same_file.cpp
  common/ui_language.h common/ui_language.cpp
)
