#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// The plain text of an RTF document, one line per paragraph or manual line break, each line
// ended by '\n'. Data that does not start as RTF is read as a plain text file instead.
// Throws EDocumentError when groups nest deeper than any real document does.
QString ReadRtfText(QByteArrayView data);

}  // namespace kantiro
