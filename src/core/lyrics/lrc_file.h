#pragma once

#include "song/song.h"

#include <QString>

#include <vector>

namespace kantiro {

struct TSettings;
struct TTransposeState;
class IUserPrompt;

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

// Replaces the song's lyrics by the lines of the LRC file, their times turned into positions
// through the tempo map; the first line starts at 108 at the earliest, and lines keep their
// order at least 4 ticks apart. Lines past the end of the song are put at its end (8 ticks
// apart, as untimed lines are) and the prompt says so. The new text is untransposed: the
// transposition starts again from 0 with flats. A file without lines, or one that cannot
// be read or holds a broken time, leaves the song and the transposition as they were.
TLrcImport ImportLrcFile(TSong& song, const TSettings& settings, const QString& FileName, IUserPrompt& prompt,
                         TTransposeState& transposition);
// The same for the decoded text of an LRC file.
TLrcImport ImportLrcText(TSong& song, const TSettings& settings, const QString& text, IUserPrompt& prompt,
                         TTransposeState& transposition);

// The song's lyric lines as an LRC text, one "[mm:ss.xx]text" per line, times from the tempo
// map with the lyrics offset; and as a UTF-8 file. Throws EMidiError when it cannot be written.
QString LrcText(const TSong& song);
void ExportLrcFile(const TSong& song, const QString& FileName);

}  // namespace kantiro
