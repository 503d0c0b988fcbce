#pragma once

#include "song/song.h"

#include <QString>

#include <string_view>

namespace kantiro {

struct TSettings;

// Decoding plus the time map, without the lyric lines: what a song is before its lyrics are read.
void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings);
// The same for a Standard MIDI File in memory; MidiFileName is left as it is.
void DecodeBytesAndBuildTimeMap(TSong& song, std::string_view bytes, const TSettings& settings);

}  // namespace kantiro
