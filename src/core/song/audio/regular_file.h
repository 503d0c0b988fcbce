#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// A file opened for reading only after it was found to be a regular file, with the checks of
// common/regular_file.h: a named pipe, a device or a socket is refused with the reason, opening
// never waits for a writer at the other end of a pipe, and the opened descriptor is checked
// itself, so nothing can be put in the file's place between checking and reading.
// Thread safety: one thread at a time.
class TRegularFile {
public:
    // Throws EMidiError ("Die Datei "NAME" kann nicht geöffnet werden: REASON") when the file
    // cannot be opened or is no regular file.
    explicit TRegularFile(const QString& fileName);
    ~TRegularFile();
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    int Descriptor() const { return fd_; }
    int64_t Size() const { return size_; }
    // Modification time in nanoseconds since the epoch.
    int64_t ModifiedNs() const { return modifiedNs_; }
    // A path that opens this very file again (the descriptor's entry under /proc/self/fd),
    // for libraries that insist on a name.
    QString ReopenPath() const;

private:
    int fd_ = -1;
    int64_t size_ = 0;
    int64_t modifiedNs_ = 0;
};

}  // namespace kantiro
