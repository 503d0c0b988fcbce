/*
 * Feeds hand-built bytes to ScanMpegLayout through a read callback. It checks which byte ranges
 * are found as frames, the frame count, how much rubbish is skipped and whether the file ends
 * inside a frame. Frames repeats one 417-byte frame, Id3v2 and a 128-byte ID3v1 block put tags
 * around the frames, and ReadString serves the bytes from memory.
 */
#include "song/audio/mpeg_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kantiro::test {
namespace {

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame.
constexpr int kFrameBytes = 417;

std::string Frames(int count)
{
    // Three header bytes, then zeros to the frame's length. Identical frames put a header every
    // 417 bytes.
    std::string frame(kFrameBytes, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += frame;
    return bytes;
}

// A 10-byte header, then the payload. The size is split into seven-bit bytes as ID3v2 sizes are,
// so Id3v2(100) is 110 bytes and the frames start at 110. Only the last two size bytes are filled,
// which holds payloads up to 16383.
std::string Id3v2(int payload)
{
    std::string tag = "ID3\x03";
    tag += std::string(2, '\0');
    tag += std::string{0, 0, static_cast<char>(payload >> 7), static_cast<char>(payload & 0x7F)};
    return tag + std::string(static_cast<size_t>(payload), 'x');
}

// Copies up to size bytes from offset and returns how many it copied, or 0 at or past the end.
// With 1000 bytes, offset 900 and size 4096, it copies 100.
int64_t ReadString(void* context, int64_t offset, uint8_t* buffer, int64_t size)
{
    const auto& bytes = *static_cast<const std::string*>(context);
    if (offset >= static_cast<int64_t>(bytes.size()))
        return 0;
    const int64_t count = std::min<int64_t>(size, static_cast<int64_t>(bytes.size()) - offset);
    std::memcpy(buffer, bytes.data() + offset, static_cast<size_t>(count));
    return count;
}

TMpegLayout Scan(const std::string& bytes)
{
    // The context parameter is a plain void*, and ReadString only reads through it.
    return ScanMpegLayout(&ReadString, const_cast<std::string*>(&bytes), static_cast<int64_t>(bytes.size()));
}

TEST(MpegLayout, TagsAroundTheFramesAreLeftOut)
{
    const std::string file = Id3v2(100) + Frames(20) + "TAG" + std::string(125, ' ');
    const TMpegLayout layout = Scan(file);
    EXPECT_TRUE(layout.Found);
    EXPECT_EQ(layout.FrameCount, 20);
    EXPECT_EQ(layout.Frames, (std::vector<TByteRange>{{110, 110 + 20 * kFrameBytes}}));
    EXPECT_EQ(layout.DamagedPlaces, 0);
    EXPECT_FALSE(layout.Truncated);
}

// Rubbish between frames splits the stream into the stretches around it; a lone frame header
// inside the rubbish that no frame follows is rubbish too.
TEST(MpegLayout, RubbishBetweenFramesIsSkipped)
{
    std::string rubbish(1500, 'U');
    // A lone frame header 700 bytes into the rubbish, at byte 4170 + 700, that no frame follows.
    rubbish.replace(700, 4, std::string("\xFF\xFB\x90\x00", 4));
    const std::string file = Frames(10) + rubbish + Frames(10);
    const TMpegLayout layout = Scan(file);
    EXPECT_EQ(layout.FrameCount, 20);
    // The second stretch begins after the 1500 rubbish bytes: from 4170 + 1500 = 5670 up to 8340 +
    // 1500 = 9840.
    EXPECT_EQ(layout.Frames, (std::vector<TByteRange>{{0, 10 * kFrameBytes}, {10 * kFrameBytes + 1500, 20 * kFrameBytes + 1500}}));
    EXPECT_EQ(layout.DamagedPlaces, 1);
    EXPECT_EQ(layout.DamagedBytes, 1500);
    EXPECT_FALSE(layout.Truncated);
}

TEST(MpegLayout, AFileEndingInsideAFrameIsCutOff)
{
    const struct {
        const char* Name;
        std::string File;
        bool Truncated;
    } cases[] = {
        {"inside a frame", Frames(20).substr(0, 19 * kFrameBytes + 200), true},
        {"inside a header", Frames(20).substr(0, 19 * kFrameBytes + 2), true},
        {"filler behind the music", Frames(19) + std::string(200, '\0'), false},
        {"just the frames", Frames(19), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMpegLayout layout = Scan(c.File);
        // Every case keeps 19 whole frames. Truncated is expected for a cut frame or a cut header,
        // but not for zero filler or a clean end.
        EXPECT_EQ(layout.FrameCount, 19);
        EXPECT_EQ(layout.Frames, (std::vector<TByteRange>{{0, 19 * kFrameBytes}}));
        EXPECT_EQ(layout.Truncated, c.Truncated);
    }
}

TEST(MpegLayout, TextIsNoStream)
{
    EXPECT_FALSE(Scan(std::string(5000, 'a')).Found);
    EXPECT_FALSE(Scan(std::string()).Found);
    // One frame header that nothing confirms.
    EXPECT_FALSE(Scan("\xFF\xFB\x90\x00" + std::string(5000, 'a')).Found);
}

}  // namespace
}  // namespace kantiro::test
