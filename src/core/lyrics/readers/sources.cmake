target_sources(kantiro_core PRIVATE
  lyrics/readers/document_error.h
  lyrics/readers/document_limits.h
  lyrics/readers/plain_text_reader.h lyrics/readers/plain_text_reader.cpp
  lyrics/readers/chordpro_reader.h lyrics/readers/chordpro_reader.cpp
  lyrics/readers/rtf_reader.h lyrics/readers/rtf_reader.cpp
  lyrics/readers/xml_tokens.h
  lyrics/readers/zip_archive.h lyrics/readers/zip_archive.cpp
  lyrics/readers/docx_reader.h lyrics/readers/docx_reader.cpp
  lyrics/readers/odt_reader.h lyrics/readers/odt_reader.cpp
  lyrics/readers/ole2_container.h lyrics/readers/ole2_container.cpp
  lyrics/readers/doc_reader.h lyrics/readers/doc_reader.cpp
  lyrics/readers/lyrics_document.h lyrics/readers/lyrics_document.cpp
  lyrics/readers/text_import.h lyrics/readers/text_import.cpp
)
