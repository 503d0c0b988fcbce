#include "song/audio/regular_file.h"

#include "common/file_error_text.h"
#include "song/midi_error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kantiro {

namespace {

// What a file that is no regular file is, for the message.
QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("ein Ordner");
    if (S_ISFIFO(mode))
        return QStringLiteral("eine benannte Pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("ein Socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ein Gerät");
    return QStringLiteral("keine gewöhnliche Datei");
}

}  // namespace

TRegularFile::TRegularFile(const QString& fileName)
{
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer. It changes
    // nothing for a regular file.
    fd_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        const int error = errno;
        throw EMidiError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                             .arg(fileName, GermanFileErrorText(QString::fromLocal8Bit(std::strerror(error)))));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const int error = errno;
        ::close(fd_);
        throw EMidiError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                             .arg(fileName, GermanFileErrorText(QString::fromLocal8Bit(std::strerror(error)))));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw EMidiError(QStringLiteral("\"%1\" ist %2, keine Audiodatei.").arg(fileName, KindOf(info.st_mode)));
    }
    // Reads block from here on, as libraries expect of a file.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = info.st_size;
    modifiedNs_ = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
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
