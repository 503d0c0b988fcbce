#pragma once

#include "lyrics/readers/document_error.h"

#include <QXmlStreamReader>

namespace kantiro {

// The next token of an office document part. No office format uses a document type
// declaration, and its entities could expand a small file into gigabytes: it is refused.
inline QXmlStreamReader::TokenType ReadNextToken(QXmlStreamReader& xml, const QString& damagedMessage)
{
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::Invalid)
        throw EDocumentError(damagedMessage);
    return token;
}

}  // namespace kantiro
