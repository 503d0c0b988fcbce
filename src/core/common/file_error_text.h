#pragma once

#include <QString>

class QFileDevice;

namespace kantiro {

// Why a file operation failed, in the program's language: the system's and Qt's reasons come in
// the words of the system's C library and of Qt (English on most machines), whatever language
// the user reads every other message of the program in.
QString FileErrorText(const QFileDevice& file);

// The same for a reason text given by the system or by Qt; an unknown text stays as it is.
QString FileReasonText(const QString& reason);

}  // namespace kantiro
