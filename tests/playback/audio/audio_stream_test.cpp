// The decoder side: a file decoded to stereo at the device's rate, read ahead on a thread into
// a bounded ring, with seeks that drop the old place at once.
#include "audio/tone_measure.h"
#include "song/audio/audio_fixtures.h"

#include "audio/audio_stream.h"
#include "audio/decoded_source.h"

#include "song/audio/audio_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kantiro::test {
namespace {

std::vector<float> ReadAll(IStereoSource& source, size_t limit = SIZE_MAX)
{
    std::vector<float> all;
    std::vector<float> block(1000 * 2);
    while (all.size() / 2 < limit) {
        const size_t got = source.Read(block.data(), 1000);
        if (got == 0)
            break;
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(got * 2));
    }
    return all;
}

QString NoiseWav(const QString& name, double seconds, uint32_t rate = 48000)
{
    return Sox(name, {"-n", "-r", QString::number(rate), "-c", "2", "-b", "16"},
               {"synth", QString::number(seconds), "whitenoise", "vol", "0.4"});
}

// A 44.1 kHz file for a 48 kHz device: the length in device frames follows the exact length
// in file frames, and the tone keeps its pitch.
TEST(DecodedSource, ConvertsToTheDeviceRate)
{
    TAudioFile file(SoxTone(QStringLiteral("rate441.wav"), 2.0, 440, 44100, 2, 0.5, {"-b", "16"}));
    TDecodedSource source(file, 48000);
    ASSERT_TRUE(source.Ok());
    EXPECT_EQ(source.OutputFrames(), 96000);
    const std::vector<float> all = ReadAll(source);
    EXPECT_EQ(all.size(), 96000u * 2);
    EXPECT_TRUE(source.Finished());
    EXPECT_NEAR(Cents(ToneFrequency(LeftOf(all, 24000, 48000), 48000, 440), 440), 0.0, 0.5);
    // After a seek, the tone at that place (the phase of a 440 Hz sine one second in).
    source.Seek(48000);
    std::vector<float> block(200);
    ASSERT_EQ(source.Read(block.data(), 100), 100u);
    for (size_t i = 0; i < 100; ++i)
        EXPECT_NEAR(block[2 * i], all[2 * (48000 + i)], 0.01);
}

TEST(AudioStream, HoldsOnlyItsReadAheadAndGivesTheFileFrameForFrame)
{
    const QString path = NoiseWav(QStringLiteral("stream.wav"), 10.0);
    TAudioFile referenceFile(path);
    TDecodedSource reference(referenceFile, 48000);
    const std::vector<float> expected = ReadAll(reference);

    TAudioStream stream(std::make_unique<TAudioFile>(path), 48000, false, 1.0);
    while (stream.DecodeStep()) {
    }
    EXPECT_LE(stream.Buffered(), 48000u) << "a second read ahead, not the whole song";
    EXPECT_EQ(stream.Read(nullptr, 0), 0u);
    EXPECT_TRUE(stream.Poll());
    EXPECT_EQ(stream.SegmentStart(), 0);
    std::vector<float> all;
    while (!stream.Finished()) {
        const std::vector<float> part = ReadAll(stream);
        all.insert(all.end(), part.begin(), part.end());
        stream.DecodeStep();
        stream.Poll();
    }
    EXPECT_TRUE(all == expected);
}

// Once a seek is asked, nothing of the old place comes any more, though the ring still holds
// it; then the frames of the new place.
TEST(AudioStream, ASeekDropsTheOldPlaceAtOnce)
{
    const QString path = NoiseWav(QStringLiteral("seekstream.wav"), 6.0);
    TAudioFile referenceFile(path);
    TDecodedSource reference(referenceFile, 48000);
    const std::vector<float> expected = ReadAll(reference);

    TAudioStream stream(std::make_unique<TAudioFile>(path), 48000, false);
    while (stream.DecodeStep()) {
    }
    stream.Poll();
    std::vector<float> block(500 * 2);
    ASSERT_EQ(stream.Read(block.data(), 500), 500u);
    const uint64_t generation = stream.Seek(3 * 48000);
    EXPECT_TRUE(stream.SeekPending());
    EXPECT_EQ(stream.Read(block.data(), 500), 0u);
    EXPECT_FALSE(stream.Poll());
    EXPECT_TRUE(stream.DecodeStep());
    while (stream.DecodeStep()) {
    }
    EXPECT_TRUE(stream.Poll());
    EXPECT_EQ(stream.SegmentGeneration(), generation);
    EXPECT_EQ(stream.SegmentStart(), 3 * 48000);
    ASSERT_EQ(stream.Read(block.data(), 500), 500u);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), expected.begin() + 3 * 48000 * 2));
}

// With its thread, the stream decodes beside a reader that takes frames as a device would.
TEST(AudioStream, ItsThreadKeepsAReaderSupplied)
{
    const QString path = NoiseWav(QStringLiteral("threaded.wav"), 5.0);
    TAudioFile referenceFile(path);
    TDecodedSource reference(referenceFile, 48000);
    const std::vector<float> expected = ReadAll(reference);
    TAudioStream stream(std::make_unique<TAudioFile>(path), 48000, true, 0.2);
    std::vector<float> all;
    std::vector<float> block(256 * 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stream.Finished() && std::chrono::steady_clock::now() < deadline) {
        stream.Poll();
        const size_t got = stream.Read(block.data(), 256);
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(got * 2));
        if (got == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(all == expected);
}

TEST(AudioStream, PlaysOnBehindABrokenFrame)
{
    const QString flac = Sox(QStringLiteral("stream-whole.flac"), {SoxTone(QStringLiteral("stream-whole.wav"), 6.0, 440, 48000, 2, 0.5, {"-b", "16"})});
    QByteArray bytes = ReadBytes(flac);
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 2000; ++i)
        bytes[i] = static_cast<char>(bytes[i] * 7 + 13);
    const QString broken = WriteBytes(QStringLiteral("stream-broken.flac"), bytes);
    TAudioStream stream(std::make_unique<TAudioFile>(broken), 48000, false);
    size_t frames = 0;
    std::vector<float> block(4096 * 2);
    while (!stream.Finished()) {
        stream.DecodeStep();
        stream.Poll();
        frames += stream.Read(block.data(), 4096);
    }
    EXPECT_EQ(frames, 6u * 48000);
    EXPECT_GT(stream.DamagedFrames(), 0);
}

}  // namespace
}  // namespace kantiro::test
