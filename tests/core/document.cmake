target_sources(core_tests PRIVATE
  document/opened_song.h
  document/round_trip_check.h
  document/open_song_test.cpp
  document/song_words_test.cpp
  document/corpus_words_test.cpp
  document/corpus_autotime_test.cpp
  document/lrc_file_test.cpp
  document/text_editing_test.cpp
  document/dke_file_test.cpp
  document/text_tools_test.cpp
  document/song_edits_test.cpp
  document/batch_test.cpp
  document/options_change_test.cpp
  document/unsaved_changes_test.cpp
  document/set_list_test.cpp
  document/undo_test.cpp
)
