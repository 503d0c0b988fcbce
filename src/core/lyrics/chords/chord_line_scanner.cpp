/*
 * Position-based scanning of chord lines: each function walks forward from a given index and
 * returns an index, line.size() when the line runs out.
 */
#include "lyrics/chords/chord_line_scanner.h"

namespace kantiro {

bool IsChordLineDelimiter(QChar c)
{
    return c == u' ' || c == u'|' || c == u':';
}

qsizetype SkipChordLineDelimiters(const QString& line, qsizetype pos)
{
    while (pos < line.size() && IsChordLineDelimiter(line[pos]))
        ++pos;
    return pos;
}

qsizetype ChordTokenEnd(const QString& line, qsizetype start)
{
    qsizetype pos = start;
    while (pos < line.size() && !IsChordLineDelimiter(line[pos]))
        ++pos;
    return pos;
}

qsizetype ExtChordTokenEnd(const QString& line, qsizetype start)
{
    qsizetype pos = start;
    while (pos < line.size()) {
        const QChar c = line[pos];
        if (c == u' ' || c == u'|')
            break;
        // A colon ends the token only when "||" follows it inside the line: from 0, "A:||" gives
        // 1, while "Intro:" gives its full length.
        if (c == u':' && pos + 2 < line.size() && line[pos + 1] == u'|' && line[pos + 2] == u'|')
            break;
        ++pos;
    }
    return pos;
}

}  // namespace kantiro
