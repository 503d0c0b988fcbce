#pragma once

#include <QByteArray>
#include <QString>

namespace kantiro {

// The text of a lyrics document chosen by its extension (.txt, .rtf, .doc, .docx, .odt and
// the ChordPro ones, in any letter case). Any other extension gives an empty text without
// reading the file.
// Throws EDocumentError when the file cannot be read, is too large, or is damaged.
QString ReadLyricsDocument(const QString& path);

// The bytes of a lyrics file up to the size any lyrics file may have. Throws EDocumentError
// when the file cannot be read or is larger.
QByteArray ReadLyricsFileBytes(const QString& path);

}  // namespace kantiro
