target_sources(kantiro_core PRIVATE
  common/user_prompt.h
  common/rounding.h
  common/cp1252.h common/cp1252.cpp
  common/lyrics_encoding.h common/lyrics_encoding.cpp
  common/file_error_text.h common/file_error_text.cpp
)
