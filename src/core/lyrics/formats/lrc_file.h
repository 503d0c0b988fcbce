#pragma once

#include "song/song.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace kantiro {

class IUserPrompt;

// A time of an LRC file without its brackets: "mm:ss", "mm:ss.x", "mm:ss.xx", "mm:ss.xxx"
// (or ":" before the fraction), the whole text, in milliseconds; nullopt for anything else.
std::optional<int32_t> ParseLrcTime(QStringView text);

// "mm:ss.xx" for a time in milliseconds, rounded to the nearest hundredth (none below 0).
QString LrcTimeText(int64_t ms);

// One timed line of an LRC file (the timed-lyrics format of media players and karaoke apps).
struct TLrcLine {
    int32_t Time = 0;  // milliseconds
    QString Text;
    int FileLine = 0;  // counted from 1, for messages
};

struct TLrcParse {
    std::vector<TLrcLine> Lines;  // in the order of their times
    QString Error;                // a time tag that is no time
};

// Reads the lines of an LRC text: "[mm:ss.xx]text", several time tags before one text giving
// the line at each time. Tag lines ("[ar:…]", "[ti:…]", "[offset:…]" …) and lines without a
// tag are skipped, word times ("<mm:ss.xx>") inside the text are dropped. Fractions of one to
// three digits are read, "." or ":" before them.
TLrcParse ParseLrc(const QString& text);

struct TLrcImport {
    bool Imported = false;
    QString Message;  // shown when nothing was imported
};

// Replaces LyricsArray by the lines of the LRC file, their times turned into positions through
// the tempo map; the first line starts at 108 at the earliest, and lines keep their order at
// least 4 ticks apart. Lines past the end of the song are put at its end (8 ticks apart, as
// untimed lines are) and the prompt says so. A file without lines, or one that cannot be read
// or holds a broken time, leaves the song as it was. The lyric events are left to the caller.
TLrcImport ReadLrcLines(TSong& song, const QString& FileName, IUserPrompt& prompt);
// The same for the decoded text of an LRC file.
TLrcImport ReadLrcTextLines(TSong& song, const QString& text, IUserPrompt& prompt);

// The song's lyric lines as an LRC text, one "[mm:ss.xx]text" per line, times from the tempo
// map with the lyrics offset; and as a UTF-8 file. Throws EMidiError when it cannot be written.
QString LrcText(const TSong& song);
void ExportLrcFile(const TSong& song, const QString& FileName);

}  // namespace kantiro
