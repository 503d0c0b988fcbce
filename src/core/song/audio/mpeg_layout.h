#pragma once

#include <cstdint>
#include <vector>

namespace kantiro {

// One stretch of an MPEG audio file that holds frames back to back.
struct TByteRange {
    int64_t Begin = 0;
    int64_t End = 0;
    int64_t Size() const { return End - Begin; }
    bool operator==(const TByteRange&) const = default;
};

// Where the frames of an MPEG audio file (MP3) lie, found from their headers alone.
//
// The decoder gives up on a file at the first stretch of a kilobyte or more that is no frame,
// and it drops a last frame that the end of the file cuts off without a word. Knowing the
// frames beforehand lets the reader skip damaged stretches and say when a file is cut off.
struct TMpegLayout {
    bool Found = false;               // frames follow each other from the first one on
    std::vector<TByteRange> Frames;   // the stretches of whole frames, in file order
    int64_t FrameCount = 0;           // whole frames
    int DamagedPlaces = 0;            // stretches between frames that are no frame
    int64_t DamagedBytes = 0;
    bool Truncated = false;           // the file ends inside a frame
};

// Reads `size` bytes from `offset` of the file into `buffer`; returns the bytes read.
using TReadAt = int64_t (*)(void* context, int64_t offset, uint8_t* buffer, int64_t size);

// Walks the frames of an MPEG audio stream (an ID3v2 tag in front, ID3v1, APE and Lyrics3 tags
// at the end are passed over). A stream of free-format frames, whose length no header gives,
// is not walked (Found stays false).
TMpegLayout ScanMpegLayout(TReadAt read, void* context, int64_t fileSize);
// The same for a descriptor of a regular file.
TMpegLayout ScanMpegLayout(int fd, int64_t fileSize);

}  // namespace kantiro
