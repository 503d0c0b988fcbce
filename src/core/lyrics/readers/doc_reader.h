#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// The plain text of the main document of a Word 97-2003 file (.doc), one line per paragraph,
// manual line break or table cell, each line ended by '\n'. Field instructions are left out,
// field results kept. Throws EDocumentError for damaged, encrypted or older documents.
QString ReadDocText(QByteArrayView data);

}  // namespace kantiro
