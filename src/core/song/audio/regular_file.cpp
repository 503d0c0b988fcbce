/*
 * Opens the file through OpenRegularFile, which also fills in its size, its modification time and
 * a reason on failure; a negative descriptor becomes an EMidiError, and the destructor closes only
 * a descriptor that was opened.
 */
#include "song/audio/regular_file.h"

#include "common/regular_file.h"
#include "song/midi_error.h"

#include <unistd.h>

#include <QCoreApplication>

namespace kantiro {

TRegularFile::TRegularFile(const QString& fileName)
{
    QString reason;
    fd_ = OpenRegularFile(fileName, size_, modifiedNs_, reason);
    if (fd_ < 0)
        throw EMidiError(QCoreApplication::translate("AudioRegularFile", "Die Datei \"%1\" kann nicht geöffnet werden: %2")
                             .arg(fileName, reason));
}

TRegularFile::~TRegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString TRegularFile::ReopenPath() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

}  // namespace kantiro
