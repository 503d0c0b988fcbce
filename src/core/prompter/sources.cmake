target_sources(kantiro_core PRIVATE
  prompter/zeilo_wire.h
  prompter/zeilo_characters.h prompter/zeilo_characters.cpp
  prompter/zeilo_hit_points.h prompter/zeilo_hit_points.cpp
  prompter/zeilo_stream.h prompter/zeilo_stream.cpp
  prompter/zeilo_cleanup.h prompter/zeilo_cleanup.cpp
  prompter/zeilo_track_prep.h prompter/zeilo_track_prep.cpp
  prompter/zeilo_insertion.h prompter/zeilo_insertion.cpp
  prompter/zeilo_builder.h prompter/zeilo_builder.cpp
  prompter/prompter_view.h prompter/prompter_view.cpp
  prompter/prompter_view_text.h prompter/prompter_view_text.cpp
)
