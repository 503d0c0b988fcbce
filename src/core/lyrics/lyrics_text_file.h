#pragma once

#include "song/song.h"

#include <QString>

namespace kantiro {

struct TSettings;
class IUserPrompt;

struct TTextLoad {
    bool Loaded = false;
    QString Message;  // why nothing was loaded, when there is something to say
};

// Loads a lyrics document into the song: its cleaned lines become the lyrics, the first at
// 108 ticks and the others parked 8 ticks apart at the end of the song, ready to be timed.
// When the document is empty or cannot be read the song stays as it was.
TTextLoad LoadTextFile(TSong& song, const TSettings& settings, const QString& path, IUserPrompt& prompt);

// The lyrics as a text file (UTF-8 with byte-order mark, one line per lyric line), which
// loading gives back line for line. Throws EMidiError when it cannot be written.
void SaveLyricsText(const TSong& song, const QString& path);

}  // namespace kantiro
