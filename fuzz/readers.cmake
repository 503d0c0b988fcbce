# The document readers. The .doc, .docx and .odt targets wrap inputs in sound containers
# with the test builders, so that mutations also reach the parsing behind the container.
set(KANTIRO_READER_TEST_HELPERS ${PROJECT_SOURCE_DIR}/tests/core/lyrics/readers)

kantiro_fuzz_target(fuzz_txt_reader fuzz_txt_reader.cpp)
kantiro_fuzz_target(fuzz_rtf_reader fuzz_rtf_reader.cpp)
kantiro_fuzz_target(fuzz_chordpro_reader fuzz_chordpro_reader.cpp)
kantiro_fuzz_target(fuzz_doc_reader fuzz_doc_reader.cpp ${KANTIRO_READER_TEST_HELPERS}/ole2_builder.cpp)
kantiro_fuzz_target(fuzz_docx_reader fuzz_docx_reader.cpp ${KANTIRO_READER_TEST_HELPERS}/zip_builder.cpp)
kantiro_fuzz_target(fuzz_odt_reader fuzz_odt_reader.cpp ${KANTIRO_READER_TEST_HELPERS}/zip_builder.cpp)

foreach(target fuzz_doc_reader fuzz_docx_reader fuzz_odt_reader)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
endforeach()
target_link_libraries(fuzz_docx_reader PRIVATE PkgConfig::LIBZIP)
target_link_libraries(fuzz_odt_reader PRIVATE PkgConfig::LIBZIP)
