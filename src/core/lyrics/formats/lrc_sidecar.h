#pragma once

#include "song/song.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kantiro {

// The sidecar of an audio song: an LRC file beside the audio file, with the same name and the
// suffix ".lrc", that holds its timed lines. Other LRC readers (media players, karaoke apps)
// read the same file: what they know is written as they know it, and what this program keeps
// there of its own (the key and tempo chosen) are tag lines in the form they skip: an ID tag
// with a lower-case name that is no time ("[kantiro-key:+2]", "[kantiro-tempo:95]").

// One timed line of a sidecar.
struct TSidecarLine {
    int32_t Ms = 0;   // its time in the music: the file's stamp with its [offset:] applied
    QString Text;     // as shown: without word stamps, tabs as blanks, control characters gone
    // Its word stamps ("<mm:ss.xx>" inside the line, enhanced LRC): the character of Text each
    // stands before, and its time after the line's own.
    std::vector<std::pair<int, int32_t>> Words;
    int FileLine = 0;  // counted from 1
};

struct TSidecar {
    std::vector<TSidecarLine> Lines;  // in the order of their times, lines of one time as in the file
    // Every other line that is not blank, as read: tags ([ti:], [ar:], [length:], [offset:],
    // unknown ones) and lines no LRC reader takes (they are kept, never lost by saving).
    QStringList KeptLines;
    QList<int> UnreadLines;   // the file lines among KeptLines that are neither tags nor timed
    int32_t OffsetMs = 0;     // [offset:]: a positive offset shows the lines earlier
    QString Title;            // [ti:]
    QString Artist;           // [ar:]
    std::optional<int> Key;   // [kantiro-key:]: semitones, -6..+6
    std::optional<int> Tempo; // [kantiro-tempo:]: percent, 50..150
    QStringList Problems;     // German: tags of ours whose values cannot be taken
    bool OutOfOrder = false;  // the file's stamps do not rise from line to line
    bool TooLong = false;     // more than kMostTextLines lines: nothing else was read
};

inline constexpr int kMostAudioKey = 6;
inline constexpr int kLeastAudioTempo = 50;
inline constexpr int kMostAudioTempo = 150;

// Reads the text of a sidecar. Never fails: whatever is not understood is kept.
TSidecar ParseSidecar(const QString& text);

// The [offset:] of the kept lines (0 without one).
int32_t SidecarOffset(const QStringList& keptLines);

// The text of a sidecar: the kept lines as they were, then the key and the tempo when they
// differ from 0 and 100 %, then one "[mm:ss.xx]text" per line with its word stamps, each stamp
// with the [offset:] of the kept lines added back. Lines end with CR LF.
QString SidecarText(const QStringList& keptLines, int key, int tempo, const std::vector<TSidecarLine>& lines);

// The word stamps of the lines that have them, in line order, as an audio song keeps them.
std::vector<TLineWordStamps> WordStampsOf(const std::vector<TSidecarLine>& lines);

// For each of `texts`, the kept word stamps that belong to it (nullptr: none): taken in order,
// each entry by the next line of its very text, or of the same words with only punctuation,
// blanks or case changed (as the clean-up tools change them), so that lines added, removed or
// changed in between lose nothing but their own stamps.
std::vector<const TLineWordStamps*> MatchWordStamps(const QStringList& texts, const std::vector<TLineWordStamps>& stamps);

// The word stamps of `entry` for `text`, its line as it is now: each stamp before the same
// word (and as far into it) as in the text it was read with.
std::vector<std::pair<int, int32_t>> WordStampsFor(const QString& text, const TLineWordStamps& entry);

// The sidecar text of an audio song as it is now: its lines with their times from the time map,
// the word stamps of the lines whose text is unchanged, its key and tempo, and the other lines
// of the sidecar it was opened with.
QString AudioSidecarText(const TSong& song);

}  // namespace kantiro
