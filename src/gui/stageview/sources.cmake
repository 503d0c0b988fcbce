# The stage view: the window, its frame of images, the layout of lines and chords, the pictures
# of text drawn outside painting.
target_sources(kantiro_gui PRIVATE
  stageview/stage_form.h stageview/stage_form.cpp
  stageview/stage_frame.h stageview/stage_frame.cpp
  stageview/stage_layout.h stageview/stage_layout.cpp
  stageview/stage_picture.h stageview/stage_picture.cpp
)
