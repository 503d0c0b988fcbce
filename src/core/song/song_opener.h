#pragma once

#include "song/song.h"

#include <QString>

namespace kantiro {

struct TSettings;
class IUserPrompt;

// Opens a song as the program does: frees the previous one, decodes the file, builds the
// time map and the lyric lines, rewrites the lyric events and, when the prompter format is
// on, the prompter data. A broken file leaves the song closed (MidiFileLoaded false) and
// returns the reason; a failure while reading the lyric lines alone is shown through the
// prompt and the song opens without lines.
struct TOpenResult {
    bool Loaded = false;
    QString Error;  // why the song could not be opened
};
TOpenResult OpenSong(TSong& song, const QString& FileToOpen, const TSettings& settings, IUserPrompt& prompt);

// Decoding plus the time map, without the lyric lines: what a song is before its lyrics are read.
void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings);

}  // namespace kantiro
