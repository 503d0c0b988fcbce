#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kantiro {

// A lyrics document that cannot be read: unreadable file, damaged or hostile content.
// Message() is the German text shown to the user.
class EDocumentError : public std::exception {
public:
    explicit EDocumentError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

}  // namespace kantiro
