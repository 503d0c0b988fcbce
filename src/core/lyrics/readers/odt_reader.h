#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// The plain text of an OpenDocument text (.odt), one line per paragraph, heading or manual
// line break, each line ended by '\n'. Throws EDocumentError for damaged or oversized documents.
QString ReadOdtText(QByteArrayView data);

}  // namespace kantiro
