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
    QString Problem;  // why it did not (for the user), empty when it did
    QString Title;         // the first track's name, else the file's name without its suffix
    int32_t LengthMs = 0;
    int Tempo = 0;         // beats per minute at the start
    TFoundKey FoundKey;    // the key found in its notes (an audio song: named by its tags)
    QString Key;  // its name as shown, "G-Dur", "e-Moll" ("G major" in English); empty while unknown
    int LyricLines = 0;
    // An audio song: its title is its tags' (else the file's name), its tempo its beat grid's,
    // its key the one its tags name (else none).
    bool Audio = false;
    QString Artist;
};

// Opens the file as the program does (with `settings`) and sums it up; never throws. A set
// list is no song: its Problem says that a set list cannot hold one.
TSongSummary SummarizeSong(const QString& fileName, const TSettings& settings);
// The summary of a song that is open.
TSongSummary SummarizeOpenSong(const TSong& song);

// The name as shown of a key as tags write it ("Am" a-Moll, "F#" Fis-Dur, "Bbm" b-Moll, the
// Camelot wheel's "8A" a-Moll and "8B" C-Dur; in English "A minor" …); a key in another form
// stays as written.
QString KeyNameOfTag(const QString& tagKey);

// "3:25" for a length in milliseconds (hours when it takes them: "1:02:07").
QString LengthText(int32_t ms);

}  // namespace kantiro
