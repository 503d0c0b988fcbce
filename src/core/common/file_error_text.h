#pragma once

#include <QString>

class QFileDevice;

namespace kantiro {

// Why a file operation failed, in German: the system's and Qt's reasons are English on most
// machines, and the user reads every other message of the program in German.
QString FileErrorText(const QFileDevice& file);

// The same for a reason text given by the system or by Qt; an unknown text stays as it is.
QString GermanFileErrorText(const QString& reason);

}  // namespace kantiro
