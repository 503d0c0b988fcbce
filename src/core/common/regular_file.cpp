/*
 * Opens and reads files the user names, refusing everything but regular files and giving the
 * system's reasons in the user's words. OpenChecked is the shared path: stat, refuse by kind, open
 * without blocking, then fstat and refuse again. ReadRegularFile reads that descriptor into a
 * buffer that grows up to one byte past the limit, and TDescriptor closes it on each of its
 * returns. OpenRegularFile instead hands the descriptor to the caller with blocking reads
 * restored.
 */
#include "common/regular_file.h"

#include "common/file_error_text.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kantiro {

namespace {

QString SystemReason(int error)
{
    // strerror speaks in the C library's words, so its text goes through the same translation as
    // Qt's reasons.
    return FileReasonText(QString::fromLocal8Bit(std::strerror(error)));
}

// Empty for a regular file.
QString KindReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QCoreApplication::translate("RegularFile", "Das ist ein Ordner, keine Datei");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("RegularFile", "Das ist keine Datei, sondern eine benannte Pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("RegularFile", "Das ist keine Datei, sondern ein Gerät");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("RegularFile", "Das ist keine Datei, sondern ein Socket");
    return QCoreApplication::translate("RegularFile", "Das ist keine gewöhnliche Datei");
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

TFileRead Failed(TReadFailure failure, QString reason)
{
    TFileRead result;
    result.Failure = failure;
    result.Reason = std::move(reason);
    return result;
}

TFileRead TooLarge(int64_t maxBytes)
{
    return Failed(TReadFailure::TooLarge,
                  QCoreApplication::translate("RegularFile", "Die Datei ist größer als %1").arg(ByteSizeText(maxBytes)));
}

// Opens a regular file for reading: -1 with the reason otherwise. Checked before opening, since
// opening a device alone can have effects (a tape rewinds); opened without waiting (a FIFO put
// in its place meanwhile cannot block) and checked again on the descriptor.
int OpenChecked(const QString& path, struct stat& info, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0) {
        reason = SystemReason(errno);
        return -1;
    }
    // Refusing here, before open, means a device or FIFO is never opened at all.
    if (reason = KindReason(info.st_mode); !reason.isEmpty())
        return -1;
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = SystemReason(errno);
        return -1;
    }
    // The second check is made on the object actually opened, which may differ from what stat saw;
    // it also refreshes info, so the size used later is the opened file's.
    if (::fstat(fd, &info) != 0)
        reason = SystemReason(errno);
    else
        reason = KindReason(info.st_mode);
    if (!reason.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

QString ByteSizeText(int64_t bytes)
{
    // Chooses the largest unit that divides the value exactly: 67108864 gives "64 MiB", 2048 gives
    // "2 KiB", 1536 gives "1536 Bytes".
    if (bytes >= (int64_t{1} << 20) && bytes % (int64_t{1} << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 Bytes").arg(bytes);
}

QString NotRegularFileReason(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return SystemReason(errno);
    return KindReason(info.st_mode);
}


TFileRead ReadRegularFile(const QString& path, int64_t maxBytes)
{
    struct stat info {};
    QString reason;
    const int fd = OpenChecked(path, info, reason);
    if (fd < 0)
        return Failed(TReadFailure::Open, reason);
    const TDescriptor file(fd);
    // Checked before any buffer is made, so an oversized file costs no memory.
    if (info.st_size > maxBytes)
        return TooLarge(maxBytes);

    TFileRead result;
    // One byte beyond the bound shows a file that grew since fstat.
    const int64_t wanted = std::min<int64_t>(maxBytes, info.st_size) + 1;
    // The first buffer holds at most 64 KiB. With maxBytes of 10 MiB and a 1 MiB file it starts at
    // 65536 bytes and doubles as it fills. An empty file gets a one-byte buffer, and the first
    // read returns 0.
    result.Bytes.resize(static_cast<qsizetype>(std::min<int64_t>(wanted, int64_t{1} << 16)));
    int64_t filled = 0;
    // The loop ends once more than maxBytes bytes have arrived, so no more than maxBytes + 1 bytes
    // are ever read or held.
    while (filled <= maxBytes) {
        if (filled == result.Bytes.size())
            result.Bytes.resize(static_cast<qsizetype>(std::min<int64_t>(2 * filled, maxBytes + 1)));
        const ssize_t got = ::read(fd, result.Bytes.data() + filled, static_cast<size_t>(result.Bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(TReadFailure::Read, SystemReason(errno));
        if (got == 0)
            break;
        filled += got;
    }
    // Arriving at maxBytes + 1 bytes means the file grew past the limit after fstat.
    if (filled > maxBytes)
        return TooLarge(maxBytes);
    result.Bytes.truncate(static_cast<qsizetype>(filled));
    return result;
}

int OpenRegularFile(const QString& path, int64_t& size, int64_t& modifiedNs, QString& reason)
{
    struct stat info {};
    const int fd = OpenChecked(path, info, reason);
    if (fd < 0)
        return -1;
    // Reads block from here on, as libraries expect of a file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = info.st_size;
    // Seconds and nanoseconds combine into one count: 1 s and 500000000 ns give 1500000000.
    modifiedNs = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    return fd;
}

}  // namespace kantiro
