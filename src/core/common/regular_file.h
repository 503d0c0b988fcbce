#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kantiro {

// Why reading a file failed.
enum class TReadFailure {
    None,
    Open,      // missing, not allowed, or not a regular file (a folder, a device, a FIFO, a socket)
    Read,      // the system failed while reading
    TooLarge,  // more bytes than the reader takes
};

struct TFileRead {
    QByteArray Bytes;
    TReadFailure Failure = TReadFailure::None;
    QString Reason;  // German, for the user; empty when the file was read
};

// Reads a whole file that the user named: a song, a set list and its entries, a lyrics text.
// Only a regular file (links followed) is read: a device such as /dev/zero never ends and a
// FIFO blocks its reader until someone writes, so both are refused with the reason before
// anything is read. The file is opened without waiting (a FIFO swapped in after the check
// cannot block) and checked again once open; no more than `maxBytes` are ever read, so a file
// that grows while it is read cannot exhaust memory either.
TFileRead ReadRegularFile(const QString& path, int64_t maxBytes);

// Why the path is no regular file that could be read (German), empty when it is one. For a
// reader that decides by the file's name first whether it reads it at all.
QString NotRegularFileReason(const QString& path);

// Opens a regular file for a reader that reads it bit by bit (an audio file decoded while it
// plays), with the checks ReadRegularFile makes: the open descriptor (blocking reads), or -1
// with the reason for the user. `size` and `modifiedNs` (nanoseconds since the epoch) describe the
// file that was opened.
int OpenRegularFile(const QString& path, int64_t& size, int64_t& modifiedNs, QString& reason);

// A size bound as the user reads it ("64 MiB").
QString ByteSizeText(int64_t bytes);

}  // namespace kantiro
