target_sources(kantiro_core PRIVATE
  remote/midi_stream_parser.h remote/midi_stream_parser.cpp
  remote/remote_trigger.h remote/remote_trigger.cpp
  remote/remote_event_queue.h remote/remote_event_queue.cpp
  remote/remote_learn.h remote/remote_learn.cpp
  remote/remote_keys.h remote/remote_keys.cpp
)
