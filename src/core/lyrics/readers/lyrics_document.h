#pragma once

#include <QByteArray>
#include <QString>

namespace kantiro {

// The text of a lyrics document chosen by its extension (.txt, .rtf, .doc, .docx, .odt and
// the ChordPro ones, in any letter case). Any other extension gives an empty text without
// reading the file (a device, a FIFO or a socket is still refused with its reason).
// Throws EDocumentError when the file cannot be read, is too large, or is damaged.
QString ReadLyricsDocument(const QString& path);

// The bytes of a lyrics file up to the size any lyrics file may have; regular files only (a
// device or a FIFO is refused without waiting). Throws EDocumentError when the file cannot be
// read or is larger.
QByteArray ReadLyricsFileBytes(const QString& path);

}  // namespace kantiro
