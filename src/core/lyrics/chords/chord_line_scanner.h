#pragma once

#include <QString>

namespace kantiro {

// Chord lines are cut into tokens at spaces, bar lines "|" and repeat colons ":".
bool IsChordLineDelimiter(QChar c);

// First position at or after pos that is not a delimiter (line.size() when none is left).
qsizetype SkipChordLineDelimiters(const QString& line, qsizetype pos);

// End of the token starting at start: the first delimiter after it.
qsizetype ChordTokenEnd(const QString& line, qsizetype start);

// End of the token starting at start when a colon may belong to a token ("Intro:"):
// a space or "|" ends it, a ":" only when it opens a repeat sign ":||".
qsizetype ExtChordTokenEnd(const QString& line, qsizetype start);

}  // namespace kantiro
