#include "song/audio/mpeg_layout.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace kantiro {

namespace {

struct THeader {
    int Version = 0;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int Layer = 0;    // 1, 2 or 3
    int SampleRate = 0;
    int Length = 0;   // bytes of the whole frame
    bool SameStream(const THeader& other) const
    {
        return Version == other.Version && Layer == other.Layer && SampleRate == other.SampleRate;
    }
};

// Kilobits per second by [MPEG-1 ? 0 : 1][layer - 1][index].
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> kBitrates{{
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
}};
constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};

// A frame header at `b` (4 bytes), or Length 0 when these bytes are none.
THeader ParseHeader(const uint8_t* b)
{
    THeader header;
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return header;
    const int version = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return header;
    const int layer = 4 - layerBits;
    const bool mpeg1 = version == 3;
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    int rate = kMpeg1Rates[rateIndex];
    if (version == 2)
        rate /= 2;
    else if (version == 0)
        rate /= 4;
    const int padding = (b[2] >> 1) & 1;
    int length = 0;
    if (layer == 1)
        length = (12 * bitrate / rate + padding) * 4;
    else if (layer == 3 && !mpeg1)
        length = 72 * bitrate / rate + padding;
    else
        length = 144 * bitrate / rate + padding;
    if (length < 4)
        return header;
    header.Version = version;
    header.Layer = layer;
    header.SampleRate = rate;
    header.Length = length;
    return header;
}

// Reads the file through a window, so that walking frame by frame costs few reads.
class TWindow {
public:
    TWindow(TReadAt read, void* context, int64_t size) : read_(read), context_(context), size_(size) {}

    int64_t Size() const { return size_; }
    // `count` bytes at `offset`, null when the file has fewer.
    const uint8_t* At(int64_t offset, int64_t count)
    {
        if (offset < 0 || offset + count > size_)
            return nullptr;
        if (offset < begin_ || offset + count > begin_ + filled_) {
            begin_ = offset;
            filled_ = read_(context_, offset, buffer_.data(), static_cast<int64_t>(buffer_.size()));
            if (filled_ < count)
                return nullptr;
        }
        return buffer_.data() + (offset - begin_);
    }

private:
    TReadAt read_;
    void* context_;
    int64_t size_;
    std::array<uint8_t, 1 << 18> buffer_{};
    int64_t begin_ = 0;
    int64_t filled_ = 0;
};

bool StartsWith(TWindow& window, int64_t offset, const char* text)
{
    const auto length = static_cast<int64_t>(std::strlen(text));
    const uint8_t* bytes = window.At(offset, length);
    return bytes && std::memcmp(bytes, text, static_cast<size_t>(length)) == 0;
}

// Bytes of an ID3v2 tag at `offset` (0 when there is none).
int64_t Id3v2Length(TWindow& window, int64_t offset)
{
    const uint8_t* b = window.At(offset, 10);
    if (!b || std::memcmp(b, "ID3", 3) != 0 || b[3] == 0xFF || b[4] == 0xFF)
        return 0;
    if ((b[6] | b[7] | b[8] | b[9]) & 0x80)
        return 0;
    const int64_t size = (int64_t{b[6]} << 21) | (int64_t{b[7]} << 14) | (int64_t{b[8]} << 7) | b[9];
    return 10 + size + ((b[5] & 0x10) ? 10 : 0);
}

// Tags at the end of the file that follow the last frame.
bool IsTrailingTag(TWindow& window, int64_t offset)
{
    return StartsWith(window, offset, "TAG") || StartsWith(window, offset, "APETAGEX") ||
           StartsWith(window, offset, "LYRICSBEGIN") || Id3v2Length(window, offset) > 0;
}

THeader HeaderAt(TWindow& window, int64_t offset)
{
    const uint8_t* b = window.At(offset, 4);
    return b ? ParseHeader(b) : THeader{};
}

// A frame at `offset` that the next frame (or the end, or a tag) confirms.
bool ConfirmedFrame(TWindow& window, int64_t offset, const THeader* stream, THeader& header)
{
    header = HeaderAt(window, offset);
    if (header.Length == 0 || (stream && !header.SameStream(*stream)))
        return false;
    const int64_t next = offset + header.Length;
    if (next == window.Size() || IsTrailingTag(window, next))
        return true;
    const THeader following = HeaderAt(window, next);
    return following.Length > 0 && following.SameStream(header);
}

// The next confirmed frame from `offset` on, or -1.
int64_t FindFrame(TWindow& window, int64_t offset, const THeader* stream, THeader& header)
{
    for (int64_t at = offset; at + 4 <= window.Size(); ++at) {
        const uint8_t* b = window.At(at, 2);
        if (b && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && ConfirmedFrame(window, at, stream, header))
            return at;
    }
    return -1;
}

int64_t ReadFromDescriptor(void* context, int64_t offset, uint8_t* buffer, int64_t size)
{
    const int fd = *static_cast<int*>(context);
    int64_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer + done, static_cast<size_t>(size - done), offset + done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

}  // namespace

TMpegLayout ScanMpegLayout(TReadAt read, void* context, int64_t fileSize)
{
    TMpegLayout layout;
    TWindow window(read, context, fileSize);
    int64_t offset = 0;
    // Some taggers write more than one ID3v2 tag in front.
    for (int64_t tag = Id3v2Length(window, offset); tag > 0; tag = Id3v2Length(window, offset))
        offset += tag;
    THeader stream;
    offset = FindFrame(window, offset, nullptr, stream);
    if (offset < 0)
        return layout;
    layout.Found = true;
    TByteRange range{offset, offset};
    THeader header;
    while (offset < fileSize) {
        header = HeaderAt(window, offset);
        if (header.Length > 0 && header.SameStream(stream)) {
            if (offset + header.Length > fileSize) {
                layout.Truncated = true;
                break;
            }
            offset += header.Length;
            range.End = offset;
            ++layout.FrameCount;
            continue;
        }
        if (IsTrailingTag(window, offset))
            break;
        // No frame where one should be: the stream goes on at the next confirmed frame.
        const int64_t next = FindFrame(window, offset + 1, &stream, header);
        if (next < 0) {
            // No frame follows. A piece shorter than a header that begins like one is the
            // start of a frame cut off; anything else is filler after the music.
            const uint8_t* rest = window.At(offset, 1);
            layout.Truncated = fileSize - offset < 4 && rest && rest[0] == 0xFF;
            break;
        }
        if (range.Size() > 0)
            layout.Frames.push_back(range);
        ++layout.DamagedPlaces;
        layout.DamagedBytes += next - offset;
        offset = next;
        range = {offset, offset};
    }
    if (range.Size() > 0)
        layout.Frames.push_back(range);
    return layout;
}

TMpegLayout ScanMpegLayout(int fd, int64_t fileSize)
{
    return ScanMpegLayout(&ReadFromDescriptor, &fd, fileSize);
}

}  // namespace kantiro
