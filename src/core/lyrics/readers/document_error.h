#pragma once

#include "lyrics/readers/document_limits.h"

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace kantiro {

// A lyrics document that cannot be read: unreadable file, damaged or hostile content.
// Message() is the text shown to the user, in the program's language.
class EDocumentError : public std::exception {
public:
    explicit EDocumentError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Content that would unpack beyond kMaxDocumentBytes.
inline QString TooLargeMessage()
{
    return QCoreApplication::translate("DocumentError", "Der Inhalt des Dokuments ist größer als %1 und wird nicht gelesen.")
        .arg(QLatin1String(kMaxDocumentSizeText));
}

}  // namespace kantiro
