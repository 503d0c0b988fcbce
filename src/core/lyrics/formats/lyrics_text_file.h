#pragma once

#include "song/song.h"

#include <QString>
#include <QStringList>

namespace kantiro {

struct TTextLoad {
    bool Loaded = false;
    QString Message;  // why nothing was loaded, when there is something to say
};

// Reads a lyrics document into LyricsArray: its cleaned lines become the lyrics, the first at
// 108 ticks and the others parked 8 ticks apart at the end of the song, ready to be timed.
// When the document is empty or cannot be read the song stays as it was. The lyric events
// are left to the caller.
TTextLoad LoadTextLines(TSong& song, const QString& path);
// The same for lines already read and cleaned (not empty).
void ParkTextLines(TSong& song, const QStringList& lines);

// The lyrics as a text file (UTF-8 with byte-order mark, one line per lyric line), which
// loading gives back line for line. Throws EMidiError when it cannot be written.
void SaveLyricsText(const TSong& song, const QString& path);

}  // namespace kantiro
