target_sources(core_tests PRIVATE
  lyrics/readers/reader_fixtures.h
  lyrics/readers/zip_builder.h lyrics/readers/zip_builder.cpp
  lyrics/readers/little_endian.h
  lyrics/readers/ole2_builder.h lyrics/readers/ole2_builder.cpp
  lyrics/readers/word_document_builder.h lyrics/readers/word_document_builder.cpp
  lyrics/readers/document_fixtures_test.cpp
  lyrics/readers/rtf_reader_test.cpp
  lyrics/readers/plain_text_reader_test.cpp
  lyrics/readers/zip_archive_test.cpp
  lyrics/readers/docx_reader_test.cpp
  lyrics/readers/odt_reader_test.cpp
  lyrics/readers/doc_reader_test.cpp
  lyrics/readers/lyrics_document_test.cpp
  lyrics/readers/text_import_test.cpp
  lyrics/readers/chordpro_reader_test.cpp
)
# The zip builder writes test archives with the same library the readers use.
target_link_libraries(core_tests PRIVATE PkgConfig::LIBZIP)
