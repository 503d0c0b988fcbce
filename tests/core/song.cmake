target_sources(core_tests PRIVATE
  song/midi_builder.h
  song/smf_events.h
  song/song_test_support.h
  song/event_pool_test.cpp
  song/decoder_test.cpp
  song/time/tempo_map_test.cpp
  song/song_writer_test.cpp
  song/corpus_test.cpp
  song/music/key_signature_test.cpp
  song/music/key_finder_test.cpp
  song/time/position_display_test.cpp
)
