#pragma once

#include "song/song.h"

#include <QString>

#include <string_view>

namespace kantiro {

struct TSettings;

// Reads a Standard MIDI File into the song: per-track event lists plus the lyrics track and
// the prompter track, the raw tempo and metre lists of track 0, key signatures and the lyric
// count. Throws EMidiError; the half-built song must then be freed with ClearMidiMemory.
void DecodeMidiFile(TSong& song, const QString& FileToOpen, const TSettings& settings);

// The same for bytes already in memory; MidiFileName is left as it is.
void DecodeMidiBytes(TSong& song, std::string_view bytes, const TSettings& settings);

}  // namespace kantiro
