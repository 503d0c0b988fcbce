#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// The plain text of a Word 2007+ document (.docx), one line per paragraph or manual line
// break, each line ended by '\n'. Throws EDocumentError for damaged or oversized documents.
QString ReadDocxText(QByteArrayView data);

}  // namespace kantiro
