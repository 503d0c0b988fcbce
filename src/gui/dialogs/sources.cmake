# The dialogs beside the main window, and the parts they share: message boxes, file dialogs,
# named controls.
target_sources(kantiro_gui PRIVATE
  dialogs/messages.h dialogs/messages.cpp
  dialogs/file_dialogs.h dialogs/file_dialogs.cpp
  dialogs/dialog_parts.h dialogs/dialog_parts.cpp
  dialogs/edit_tempo_form.h dialogs/edit_tempo_form.cpp
  dialogs/edit_transpose_form.h dialogs/edit_transpose_form.cpp
  dialogs/lyrics_offset_form.h dialogs/lyrics_offset_form.cpp
  dialogs/melody_timing_form.h dialogs/melody_timing_form.cpp
  dialogs/multi_file_form.h dialogs/multi_file_form.cpp
  dialogs/info_form.h dialogs/info_form.cpp
  dialogs/wait_form.h dialogs/wait_form.cpp
  dialogs/recovery_form.h dialogs/recovery_form.cpp
  dialogs/lyrics_printer.h dialogs/lyrics_printer.cpp
  dialogs/manual.h dialogs/manual.cpp
)
