#pragma once

#include "song/song.h"

#include <QString>

namespace kantiro {

struct TSettings;

// Decoding plus the time map, without the lyric lines: what a song is before its lyrics are read.
void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings);

}  // namespace kantiro
