// The MIDI player driving an audio song: the transport's calls go to the audio song's player,
// the position follows the music, and no MIDI goes out.
#include "midi/player_test_support.h"
#include "song/audio/audio_fixtures.h"

#include "audio/audio_feed.h"
#include "audio/audio_song_player.h"

#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kBlock = 480;  // 10 ms

// The synthesizer's device as the test plays it: the feed attached and a block filled at will.
class TFakeDevice final : public IAudioFeedDevice {
public:
    void SetAudioFeed(IAudioFeed* feed) override { Feed = feed; }
    QString EnsureAudioOpen() override
    {
        if (!Open && Feed)
            Feed->DeviceOpened(kRate, kBlock, 0);
        Open = true;
        return {};
    }
    IAudioFeed* Feed = nullptr;
    bool Open = false;
};

TAudioSongPlayer::TOptions Stepped()
{
    TAudioSongPlayer::TOptions options;
    options.StartThreads = false;
    return options;
}

}  // namespace

TEST(AudioSongTransport, PlayStopAndMoveDriveTheAudioSongAndNoMidiGoesOut)
{
    TPlayerRig rig(SmfFile(1, 480, {TTrackBytes().End(4800).Chunk()}));
    rig.Song.SongLength = 3000;
    rig.Song.Audio.emplace();
    rig.Song.Audio->FileName = SoxTone(QStringLiteral("transport.wav"), 3.0, 440.0, kRate);
    rig.Song.Audio->Key = 2;
    TAudioSongPlayer audio(Stepped());
    TFakeDevice device;
    rig.Player.SetAudioSongPlayer(&audio, &device);

    ASSERT_EQ(rig.Player.SongChanged(), QString());
    EXPECT_TRUE(rig.Player.AudioSongActive());
    EXPECT_EQ(device.Feed, &audio);
    EXPECT_TRUE(device.Open);
    EXPECT_EQ(audio.Key(), 2);
    rig.Player.SetLiveKey(5);
    EXPECT_EQ(audio.Key(), 6) << "the evening's key on top of the song's, never beyond +6";

    std::vector<float> block(kBlock * 2);
    const auto play = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            audio.Step();
            device.Feed->Fill(block.data(), kBlock);
            rig.Player.PlayerTimerTimer();
        }
    };
    rig.Player.TimePosition = 1000;
    rig.Player.MoveToPosition(1000);
    EXPECT_EQ(rig.Player.Play(), QString());
    EXPECT_TRUE(rig.Player.Playing);
    play(50);  // half a second
    EXPECT_NEAR(rig.Player.TimePosition.load(), 1500, 60);
    rig.Player.Stop();
    EXPECT_FALSE(rig.Player.Playing);
    EXPECT_FALSE(audio.Playing);
    const int32_t held = rig.Player.TimePosition.load();
    EXPECT_NEAR(held, 1500, 60) << "a first Stop holds the place";
    rig.Player.Stop();
    EXPECT_EQ(rig.Player.TimePosition.load(), 0) << "a second Stop goes back to the start";

    // To its end: the player stands at the song's end, not playing, as after a MIDI song.
    rig.Player.TimePosition = 2500;
    rig.Player.MoveToPosition(2500);
    rig.Player.Play();
    play(100);
    EXPECT_FALSE(rig.Player.Playing);
    EXPECT_EQ(rig.Player.TimePosition.load(), rig.Player.SongLength());
    EXPECT_TRUE(rig.Output.Messages().empty()) << "no MIDI while an audio song plays";

    // A MIDI song next: the device is the synthesizer's again.
    rig.Song.Audio.reset();
    rig.Player.SongChanged();
    EXPECT_FALSE(rig.Player.AudioSongActive());
    EXPECT_EQ(device.Feed, nullptr);
}

}  // namespace kantiro::test
