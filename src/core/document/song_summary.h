#pragma once

#include "settings/settings.h"
#include "song/music/key_finder.h"
#include "song/song.h"

#include <QString>

#include <cstdint>

namespace kantiro {

// What a set list shows of a song.
struct TSongSummary {
    bool Found = false;    // the file opened as a song
    QString Problem;       // why it did not (German), empty when it did
    QString Title;         // the first track's name, else the file's name without its suffix
    int32_t LengthMs = 0;
    int Tempo = 0;         // beats per minute at the start
    TFoundKey FoundKey;    // the key found in its notes (an audio song: named by its tags)
    QString Key;           // its name, "G-Dur", "e-Moll"; empty while it is unknown
    int LyricLines = 0;
};

// Opens the file as the program does (with `settings`) and sums it up; never throws. A set
// list is no song: its Problem says that a set list cannot hold one.
TSongSummary SummarizeSong(const QString& fileName, const TSettings& settings);
// The summary of a song that is open.
TSongSummary SummarizeOpenSong(const TSong& song);

// "3:25" for a length in milliseconds (hours when it takes them: "1:02:07").
QString LengthText(int32_t ms);

}  // namespace kantiro
