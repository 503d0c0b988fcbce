#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// Replaces the file only once all bytes are written and flushed to disk: on any failure the old
// file stays untouched and EMidiError says why.
void SaveWholeFile(const QString& fileName, QByteArrayView bytes);

}  // namespace kantiro
