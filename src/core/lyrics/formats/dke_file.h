#pragma once

#include "song/song.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kantiro {

struct TSettings;
class IUserPrompt;

// One lyric line of a DKE file: its syllables joined, and the time of its first syllable.
struct TDkeLine {
    int32_t Time = 0;  // milliseconds
    QString Text;
};

struct TDkeParse {
    std::vector<TDkeLine> Lines;
    QString Error;  // a time that is no number
};

// Reads the lines of a DKE text: "MM:SS:mmm text" per syllable, "***_NL_***" ends a line.
TDkeParse ParseDke(const QString& text);

struct TDkeImport {
    bool Imported = false;
    QString Message;  // shown when nothing was imported
};

// Replaces LyricsArray by the lines of the DKE file, timed through the tempo map. Asks through
// the prompt whether to switch the chord spelling when the text suggests the other one; the
// answer changes `settings` for this run only. A file without usable lines, or one that cannot
// be read, leaves the song as it was. The lyric events are left to the caller.
TDkeImport ReadDKELines(TSong& song, TSettings& settings, const QString& FileName, IUserPrompt& prompt);

// The song's lyrics as a DKE text and as a file (UTF-8 with byte-order mark). Throws
// EMidiError when the file cannot be written.
QString DkeText(const TSong& song);
void ExportDKEFile(const TSong& song, const QString& FileName);

}  // namespace kantiro
