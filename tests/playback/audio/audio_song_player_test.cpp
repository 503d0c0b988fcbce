// The audio song player with its threads stepped by the test and a device played by the test:
// what is heard, where the song stands, seeks, stops, the end, key and tempo while playing.
#include "audio/tone_measure.h"
#include "song/audio/audio_fixtures.h"

#include "audio/audio_song_player.h"

#include "song/audio/audio_file.h"
#include "song/midi_error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kantiro::test {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = 256;

// The device: each block the player renders ahead, then the callback fills a block.
struct TDevice {
    explicit TDevice(TAudioSongPlayer& player) : Player(player) {}
    TAudioSongPlayer& Player;
    std::vector<float> Heard;
    std::vector<TAudioPlayerMessage> Messages;

    void Blocks(size_t count)
    {
        std::vector<float> block(kBlock * 2);
        for (size_t i = 0; i < count; ++i) {
            Player.Step();
            Player.Fill(block.data(), kBlock);
            Heard.insert(Heard.end(), block.begin(), block.end());
        }
        Player.DrainMessages([this](const TAudioPlayerMessage& message) { Messages.push_back(message); });
    }
    void Seconds(double seconds) { Blocks(static_cast<size_t>(seconds * kRate / kBlock)); }
    void UntilStopped(size_t limit)
    {
        for (size_t i = 0; i < limit && Player.Playing; ++i)
            Blocks(1);
    }
};

TAudioSongPlayer::TOptions Stepped()
{
    TAudioSongPlayer::TOptions options;
    options.StartThreads = false;
    return options;
}

std::vector<float> FileFrames(const QString& path)
{
    TAudioFile file(path);
    std::vector<float> all(static_cast<size_t>(file.Frames()) * 2);
    file.Read(all.data(), file.Frames());
    return all;
}

QString Noise(const QString& name, double seconds)
{
    return Sox(name, {"-n", "-r", "48000", "-c", "2", "-b", "16"}, {"synth", QString::number(seconds), "whitenoise", "vol", "0.4"});
}

// The first frame of `heard` from which `expected` follows, or npos.
size_t Find(const std::vector<float>& heard, const std::vector<float>& expected, size_t from, size_t length)
{
    for (size_t start = 0; start + length <= heard.size() / 2; ++start)
        if (std::equal(heard.begin() + static_cast<long>(start * 2), heard.begin() + static_cast<long>((start + length) * 2),
                       expected.begin() + static_cast<long>(from * 2)))
            return start;
    return std::string::npos;
}

TEST(AudioSongPlayer, PlaysTheFileUntouchedToItsEnd)
{
    const QString song = Noise(QStringLiteral("play.wav"), 2.0);
    const std::vector<float> expected = FileFrames(song);
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.Open(song);
    EXPECT_EQ(player.SongLength(), 2000);
    ASSERT_EQ(player.Play().toStdString(), "");
    TDevice device(player);
    device.UntilStopped(1000);
    EXPECT_FALSE(player.Playing);
    ASSERT_GE(device.Heard.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), device.Heard.begin())) << "from the first block on";
    ASSERT_FALSE(device.Messages.empty());
    EXPECT_EQ(device.Messages.back().Kind, TAudioPlayerMessage::SongEnded);
    EXPECT_NEAR(player.TimePosition, 2000, 10);
    // Played to the end, Play starts from the beginning.
    ASSERT_EQ(player.Play().toStdString(), "");
    device.Heard.clear();
    device.Blocks(10);
    EXPECT_TRUE(std::equal(device.Heard.begin(), device.Heard.end(), expected.begin()));
}

// The position is the song's time being heard: the device's latency taken off, and at 150 %
// one second of playing is a second and a half of the song.
TEST(AudioSongPlayer, ThePositionIsSongTimeAsHeard)
{
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 4800);  // 100 ms until a frame sounds
    player.Open(SoxTone(QStringLiteral("position.wav"), 10.0, 440, kRate));
    player.Play();
    TDevice device(player);
    device.Seconds(1.0);
    EXPECT_NEAR(player.TimePosition, 1000 - 100, 15);
    player.SetTempo(150);
    device.Seconds(2.0);
    // The change reaches the sound after the 40 ms rendered ahead; the rest of the 2 s go at
    // 150 %, and the 100 ms of latency are 150 ms of the song now.
    EXPECT_NEAR(player.TimePosition, 1000 + 40 + 1960 * 1.5 - 150, 30);
}

TEST(AudioSongPlayer, AMoveWhilePlayingGoesOnAtTheNewPlace)
{
    const QString song = Noise(QStringLiteral("move.wav"), 6.0);
    const std::vector<float> expected = FileFrames(song);
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.Open(song);
    player.Play();
    TDevice device(player);
    device.Seconds(0.5);
    device.Heard.clear();
    player.MoveToPosition(4000);
    EXPECT_EQ(player.TimePosition, 4000);
    device.Seconds(0.5);
    // After the short fade-in, the song from 4 s on.
    const size_t fadeIn = kRate * 5 / 1000;
    const size_t at = Find(device.Heard, expected, 4 * kRate + fadeIn, 1000);
    ASSERT_NE(at, std::string::npos);
    EXPECT_LE(at, 2 * kBlock + fadeIn) << "within a block or two";
    EXPECT_NEAR(player.TimePosition, 4000 + 500, 15);
}

TEST(AudioSongPlayer, StopHoldsThePlaceAndAStopWhenStoppedRewinds)
{
    const QString song = Noise(QStringLiteral("stop.wav"), 4.0);
    const std::vector<float> expected = FileFrames(song);
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.Open(song);
    player.Play();
    TDevice device(player);
    device.Seconds(1.0);
    const int32_t stoppedAt = player.TimePosition;
    player.Stop();
    device.Blocks(2);
    // The block after the stop fades out; then silence.
    const auto last = device.Heard.end() - kBlock * 2;
    EXPECT_TRUE(std::all_of(last, device.Heard.end(), [](float sample) { return sample == 0.0f; }));
    EXPECT_EQ(player.TimePosition, stoppedAt);
    device.Heard.clear();
    player.Play();
    device.Blocks(20);
    const size_t at = Find(device.Heard, expected, static_cast<size_t>(stoppedAt) * kRate / 1000 + kRate / 100, 1000);
    EXPECT_NE(at, std::string::npos) << "goes on where it stopped";
    player.Stop();
    player.Stop();
    EXPECT_EQ(player.TimePosition, 0);
}

// Key and tempo changed while it plays: the tone moves, without a click.
TEST(AudioSongPlayer, TheKeyChangesWhilePlaying)
{
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.Open(SoxTone(QStringLiteral("live-key.wav"), 8.0, 440, kRate, 2, 0.5));
    player.Play();
    TDevice device(player);
    device.Seconds(1.0);
    player.SetKey(3);
    device.Seconds(2.0);
    const double target = 440 * std::pow(2.0, 3 / 12.0);
    EXPECT_NEAR(Cents(ToneFrequency(LeftOf(device.Heard, 2 * kRate, kRate), kRate, target), target), 0.0, 5.0);
    double largestStep = 0;
    for (size_t i = kRate / 2; i < device.Heard.size() / 2; ++i)
        largestStep = std::max(largestStep, std::fabs(double{device.Heard[2 * i]} - device.Heard[2 * i - 2]));
    EXPECT_LT(largestStep, 0.08);
}

TEST(AudioSongPlayer, AFileAtAnotherRateSoundsAtItsPitch)
{
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.Open(SoxTone(QStringLiteral("rate.wav"), 2.0, 440, 44100));
    EXPECT_EQ(player.SongLength(), 2000);
    player.Play();
    TDevice device(player);
    device.UntilStopped(1000);
    EXPECT_NEAR(static_cast<double>(device.Heard.size() / 2), 2.0 * kRate, 2.0 * kBlock);
    EXPECT_NEAR(Cents(ToneFrequency(LeftOf(device.Heard, kRate / 2, kRate), kRate, 440), 440), 0.0, 1.0);
}

// The loudness is measured beside playback; then the song is brought to the target.
TEST(AudioSongPlayer, BringsTheSongToTheLoudnessTargetOnceMeasured)
{
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    TAudioSongPlayer player(Stepped());
    player.DeviceOpened(kRate, kBlock, 0);
    player.SetLoudnessTarget(-14.0);
    player.Open(SoxTone(QStringLiteral("loud.wav"), 6.0, 1000, kRate, 2, 0.1));  // -20 LUFS
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!player.MeasuredLufs() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(player.MeasuredLufs());
    EXPECT_NEAR(*player.MeasuredLufs(), -20.0, 0.1);
    player.Play();
    TDevice device(player);
    device.Seconds(1.0);
    float peak = 0;
    for (size_t i = device.Heard.size() / 2; i < device.Heard.size(); ++i)
        peak = std::max(peak, std::fabs(device.Heard[i]));
    EXPECT_NEAR(peak, 0.1 * std::pow(10.0, 6 / 20.0), 0.005) << "+6 dB";
    qunsetenv("XDG_CACHE_HOME");
}

TEST(AudioSongPlayer, WithoutASongOrADeviceItSaysWhy)
{
    UseGermanLocale();
    TAudioSongPlayer player(Stepped());
    EXPECT_EQ(player.Play().toStdString(), "Es ist kein Lied geladen.");
    player.Open(SoxTone(QStringLiteral("nodevice.wav"), 1.0, 440));
    EXPECT_EQ(player.Play().toStdString(), "Es ist kein Audiogerät geöffnet.");
    EXPECT_FALSE(player.Playing);
    // Once the device opens, the song is there.
    player.DeviceOpened(kRate, kBlock, 0);
    EXPECT_EQ(player.Play().toStdString(), "");
    EXPECT_THROW(player.Open(WriteBytes(QStringLiteral("notasong.mp3"), "kein Lied")), EMidiError);
}

}  // namespace
}  // namespace kantiro::test
