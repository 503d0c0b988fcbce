#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace kantiro {

// ChordPro song files (.cho, .chopro, .chordpro, .crd, .pro, in any letter case).
bool IsChordProFile(const QString& path);

// The lyrics lines of a ChordPro text. A line with chords in brackets becomes a chord line,
// each chord at the column of the character it stands before, and the sung line without the
// brackets; where chords would touch, the sung line gets spaces so that one space stays
// between them. A line of chords only gives the chord line alone. Titles, subtitles and
// comments become lines of their own, the start of a section an empty line (unless one is
// there already or nothing is), an empty line stays; other directives and "#" lines go.
// Lines are cleaned as imported lines are, but keep their leading spaces: chord lines
// depend on their columns.
QStringList ChordProLines(const QString& text);

// A ChordPro file's lyrics lines, one per line of the result; decoded as a text file is.
QString ReadChordProText(QByteArrayView data);

}  // namespace kantiro
