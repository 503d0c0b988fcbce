# Timed and plain lyrics in the files of other programs: LRC (also an audio song's sidecar with its
# word stamps and tags of our own), DKE, lyrics texts.
target_sources(kantiro_core PRIVATE
  lyrics/formats/lrc_file.h lyrics/formats/lrc_file.cpp
  lyrics/formats/lrc_sidecar.h lyrics/formats/lrc_sidecar.cpp
  lyrics/formats/dke_file.h lyrics/formats/dke_file.cpp
  lyrics/formats/lyrics_text_file.h lyrics/formats/lyrics_text_file.cpp
)
