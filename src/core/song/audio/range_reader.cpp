/*
 * Lays the chosen ranges end to end as one virtual file. The constructor records where each range
 * starts in that view and the total length. Read finds the range that holds the position, reads
 * from the matching file offset with pread, and crosses into the next range when a read needs more
 * bytes. Seek only moves the position.
 */
#include "song/audio/range_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace kantiro {

TRangeReader::TRangeReader(int fd, std::vector<TByteRange> ranges) : fd_(fd), ranges_(std::move(ranges))
{
    for (const TByteRange& range : ranges_) {
        starts_.push_back(length_);
        length_ += range.Size();
    }
}

int64_t TRangeReader::Seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = position_;
    else if (whence == SEEK_END)
        base = length_;
    if (base + offset < 0)
        return -1;
    position_ = base + offset;
    return position_;
}

int64_t TRangeReader::Read(void* buffer, int64_t size)
{
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < size && position_ < length_) {
        // upper_bound finds the first range that starts after the position, so the range before it
        // holds the position; with starts 0, 100 and 250, position 120 falls in range 1, 20 bytes
        // in.
        const auto range = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position_) - starts_.begin() - 1);
        const int64_t within = position_ - starts_[range];
        const int64_t count = std::min(size - done, ranges_[range].Size() - within);
        ssize_t got = 0;
        do {
            got = ::pread(fd_, out + done, static_cast<size_t>(count), ranges_[range].Begin + within);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            return done > 0 ? done : -1;
        if (got == 0)
            break;  // the file shrank under us
        done += got;
        position_ += got;
    }
    return done;
}

}  // namespace kantiro
