#include "midi/player_test_support.h"

#include "audio/audio_song_player.h"
#include "audio/drift_resampler.h"
#include "song/audio/audio_fixtures.h"
#include "spsc_ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of the test binary while `counting` is set.
void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace kantiro::test {
namespace {

// A song with every kind of event the pass handles: notes, controllers, a program change,
// pitch bend, meta events and a system-exclusive message.
std::string BusySong()
{
    TTrackBytes conductor;
    conductor.Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Meta(200, 0x01, "Text").End(300);
    TTrackBytes music;
    music.Event(0, {0xF0, 4, 0x7E, 0x7F, 0x09, 0xF7});
    for (int i = 0; i < 40; ++i) {
        music.Event(5, {0x90, 60 + i % 12, 100})
            .Event(0, {0xB0, 7, i})
            .Event(0, {0xC1, i})
            .Event(0, {0xE0, 0, 64})
            .Event(5, {0x80, 60 + i % 12, 0});
    }
    music.End(100);
    return OneMsPerTickSong(conductor, music);
}

TEST(DispatchPass, AllocatesNothingOnAPortOrOnTheSynthesizerPath)
{
    for (bool synthPath : {false, true}) {
        TFakeSynth synth;
        TPlayerRig rig(BusySong());
        synth.Keep = false;
        rig.Player.SetSynth(&synth);
        rig.Player.UseVSTi = synthPath;
        rig.Player.Play();
        rig.Player.AudioBlockPlayed();
        rig.Player.SetCollectLateness(true);
        rig.Clock.Set(10'000);

        allocations = 0;
        counting = true;
        for (int64_t t = 10'001; t <= 10'000 + 500 + TMidiPlayer::kEndOfSongMs + 200; ++t) {
            rig.Clock.Set(t);
            rig.Player.PlayerTimerTimer();
        }
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << (synthPath ? "synthesizer path" : "port");
        EXPECT_FALSE(rig.Player.Playing);
        EXPECT_EQ(synth.FramesPut > 0, synthPath);
        EXPECT_GT(rig.Output.Messages().size() + synth.Sent, 200u) << "the song was played";
    }
}

// The audio callback's conversion, while the queue is full, while it follows a drift and
// while it runs dry.
TEST(AudioCallback, ConvertingAllocatesNothing)
{
    TDriftResampler resampler;
    ASSERT_TRUE(resampler.Setup(44100, 48000, 256));
    resampler.SetFillTarget(200);
    TSpscRing<float> ring(size_t{1} << 14);
    const std::vector<float> input(size_t{2000} * 2, 0.25f);
    ring.Write(input.data(), input.size());
    std::vector<float> output(size_t{256} * 2);

    allocations = 0;
    counting = true;
    size_t missing = 0;
    for (int block = 0; block < 12; ++block)
        missing += resampler.Play(ring, output.data(), 256, true);
    resampler.Restart();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(missing, 0u) << "the queue ran dry";
}

// The audio song player's side of the device callback: playing, a stop's fade, waiting for a
// seek's new place, the song's end.
TEST(AudioCallback, AnAudioSongAllocatesNothing)
{
    TAudioSongPlayer::TOptions options;
    options.StartThreads = false;
    TAudioSongPlayer player(options);
    player.DeviceOpened(48000, 256, 0);
    player.Open(SoxTone(QStringLiteral("callback.wav"), 1.0, 440, 48000));
    player.Play();
    std::vector<float> block(size_t{256} * 2);
    const auto fill = [&](int blocks) {
        counting = true;
        for (int i = 0; i < blocks; ++i)
            player.Fill(block.data(), 256);
        counting = false;
    };
    allocations = 0;
    for (int i = 0; i < 200 && player.Playing; ++i) {
        player.Step();
        fill(1);
        if (i == 20) {
            player.MoveToPosition(500);
            fill(3);
        } else if (i == 40) {
            player.Stop();
            fill(3);
            player.Play();
        }
    }
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_FALSE(player.Playing) << "played to the end";
}

}  // namespace
}  // namespace kantiro::test
