# The main window (its parts by job: songs, transport, keys, text, stage, band view, remote
# control), the song host the other rooms know it by, the dialogs it builds, the keyboard, the
# single instance and the recovery of unsaved changes.
target_sources(kantiro_gui PRIVATE
  main/song_host.h
  main/main_form.h main/main_form.cpp
  main/main_form_song.cpp
  main/main_form_transport.cpp
  main/main_form_keys.cpp
  main/main_form_text.cpp
  main/main_form_stage.cpp
  main/main_form_band.cpp
  main/main_form_remote.cpp
  main/main_form_key.cpp
  main/stage_feed.h
  main/dialogs.h main/dialogs.cpp
  main/key_hook.h main/key_hook.cpp
  main/transport_rules.h main/transport_rules.cpp
  main/focus_return.h main/focus_return.cpp
  main/instance_manager.h main/instance_manager.cpp
  main/recovery_keeper.h main/recovery_keeper.cpp
)
