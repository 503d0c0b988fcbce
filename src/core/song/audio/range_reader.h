#pragma once

#include "song/audio/mpeg_layout.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// Presents chosen byte ranges of a file as one file of their own, so that a decoder reads the
// frames of an MP3 and never meets the damaged stretches between them.
// Thread safety: one reader per thread; the descriptor is read with pread only.
class TRangeReader {
public:
    TRangeReader(int fd, std::vector<TByteRange> ranges);

    int64_t Length() const { return length_; }
    int64_t Tell() const { return position_; }
    // Moves like lseek (SEEK_SET, SEEK_CUR, SEEK_END); -1 for a place before the start.
    int64_t Seek(int64_t offset, int whence);
    // Reads up to `size` bytes at the position and moves on; -1 on a read error.
    int64_t Read(void* buffer, int64_t size);

private:
    int fd_;
    std::vector<TByteRange> ranges_;
    std::vector<int64_t> starts_;  // the view's offset of each range
    int64_t length_ = 0;
    int64_t position_ = 0;
};

}  // namespace kantiro
