# The set list: its panel and the way through the evening.
target_sources(kantiro_gui PRIVATE
  setlist/set_list_panel.h setlist/set_list_panel.cpp
  setlist/set_list_navigator.h setlist/set_list_navigator.cpp
)
