#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kantiro {

// The lines of a text: CR LF, CR and LF each end one; a break at the very end closes the last
// line without opening another.
QStringList SplitTextLines(QStringView text);
// How many lines SplitTextLines makes of the text, counted without splitting it: a bound on
// the lines decides before they take memory.
qsizetype CountTextLines(QStringView text);

// Spaces, line breaks and every control character.
inline bool IsSpaceOrControl(QChar c) { return c.unicode() <= 0x20; }

// The text without spaces, line breaks and control characters at either end.
QStringView TrimSpacesAndControls(QStringView text);

// Accents typed for apostrophes and the typographic single quotes (also the C1 codes whose
// Windows-1252 bytes are those quotes).
bool IsApostropheVariant(QChar c);

// Appends one character of a line as it is stored (see CleanLyricLine): a tab becomes spaces
// up to the next column that is a multiple of eight, other control characters go.
void AppendCleanedChar(QString& line, QChar c, bool apostrophes);

// A lyric line as it is stored: tabs become spaces up to the next column that is a multiple
// of eight, other control characters go, trailing spaces go; apostrophe variants become "'"
// when asked. Leading spaces stay.
QString CleanLyricLine(QStringView line, bool apostrophes);

// Apostrophe variants become "'" and control characters go; nothing else changes.
QString NormalizeApostrophesAndControls(QStringView line);

}  // namespace kantiro
