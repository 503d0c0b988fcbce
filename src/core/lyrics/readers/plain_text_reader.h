#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// Decodes a text file: UTF-8, UTF-16 LE or UTF-16 BE when it starts with the matching
// byte-order mark (the mark itself is dropped); without one as UTF-8 when the bytes are
// valid UTF-8, as Windows-1252 otherwise.
QString ReadPlainText(QByteArrayView data);

}  // namespace kantiro
