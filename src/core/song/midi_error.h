#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kantiro {

// An error of a song operation, carrying the message shown to the user (in the program's language).
class EMidiError : public std::exception {
public:
    explicit EMidiError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

}  // namespace kantiro
