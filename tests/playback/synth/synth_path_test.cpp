/*
 * Tests the player's software-synthesizer path using a fake synth and a driven clock. RunUntil
 * advances time, and AudioBlockPlayed reports audio progress. The tests cover the split of
 * milliseconds into frames, the start delay counted down by audio blocks, and events running ahead
 * of audio by the latency. They also cover the release tail after Stop or the end of the song, and
 * a full audio queue being reported once.
 */
#include "midi/player_test_support.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kantiro::test {
namespace {

// A note at 100..300 ms on channel 0, the end of the song at 400 ms.
std::string NoteSong()
{
    TTrackBytes conductor;
    conductor.End(0);
    TTrackBytes music;
    // Delta times in millisecond ticks: the note starts at 100, ends 200 later at 300, and the
    // track ends 100 later at 400.
    music.Event(100, {0x90, 69, 100}).Event(200, {0x80, 69, 0}).End(100);
    return OneMsPerTickSong(conductor, music);
}

struct TSynthRig : TPlayerRig {
    TFakeSynth Synth;
    TSynthRig() : TPlayerRig(NoteSong())
    {
        Player.SetSynth(&Synth);
        Player.UseVSTi = true;
    }
    // Members of the derived rig are destroyed before the base that owns Player, so Player would
    // otherwise keep a pointer to a destroyed synth.
    ~TSynthRig() { Player.SetSynth(nullptr); }  // the fake goes before the player
    // Each Frames entry is the frame count of one put, so their sum is all the audio rendered.
    uint64_t FramesPut() const { return std::accumulate(Synth.Frames.begin(), Synth.Frames.end(), uint64_t{0}); }
};

TEST(SynthPath, FramesOfAMillisecondAddUpToTheRateEverySecond)
{
    std::vector<uint32_t> tenMs;
    for (int m = 1; m <= 10; ++m)
        tenMs.push_back(FramesOfMillisecond(m, 44100));
    // At 44,100 Hz a millisecond holds 44.1 frames, so nine 44s and then one 45 give 441 frames
    // over ten milliseconds.
    EXPECT_EQ(tenMs, (std::vector<uint32_t>{44, 44, 44, 44, 44, 44, 44, 44, 44, 45}));
    for (uint32_t rate : {44100u, 48000u, 22050u}) {
        uint64_t second = 0;
        // Any whole second, here milliseconds 1001 to 2000, must add up exactly to the rate so no
        // drift builds up.
        for (int m = 1001; m <= 2000; ++m)
            second += FramesOfMillisecond(m, rate);
        EXPECT_EQ(second, rate);
    }
}

TEST(SynthPath, TheClockStartsWhenTheAudioCallbackHasCountedTheDelayDown)
{
    // A latency of 20 ms needs one audio block before the clock starts, and 100 ms needs two.
    for (const auto& [latency, blocks] : {std::pair{20, 1}, std::pair{100, 2}}) {
        TSynthRig rig;
        rig.Synth.TotalLatency = latency;
        rig.Player.MoveToPosition(50);
        rig.Player.Play();
        EXPECT_EQ(rig.Synth.Prepared, 1);
        EXPECT_EQ(rig.Synth.Midi.size(), 16u * 7) << "the start sequence goes to the synthesizer";
        EXPECT_EQ(rig.Player.MidiPlayerDelayStart, blocks);
        rig.RunUntil(10'200);
        EXPECT_EQ(rig.Player.TimePosition, 50) << "nothing runs before the audio has started";
        EXPECT_TRUE(rig.Synth.Frames.empty());

        for (int block = 0; block < blocks; ++block) {
            EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
            rig.Player.AudioBlockPlayed();
        }
        EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kArmed);
        // StartTime is set back by the start position, so the song clock reads 50 at that moment;
        // at 10,251 it then reads 10,251 - 10,151 = 100.
        EXPECT_EQ(rig.Player.StartTime, 10'201 - 50);
        rig.RunUntil(10'251);
        EXPECT_EQ(rig.Player.TimePosition, 100);
        EXPECT_EQ(rig.Synth.Midi.back(), (std::vector<uint8_t>{0x90, 69, 100}));
    }
}

TEST(SynthPath, EventsLeadByTheLatencyAndAudioFollowsSongTimeExactly)
{
    TSynthRig rig;
    rig.Player.VSTiLatency = 30;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    // The first pass fills the device's queue with the lead at once, not with silence: the
    // audio then runs the lead ahead of the clock, so what is sent 30 ms early sounds on time.
    rig.RunUntil(10'001);
    // The first pass puts 30 entries, one per millisecond of the 30 ms lead.
    EXPECT_EQ(rig.Synth.Frames.size(), 30u);
    rig.RunUntil(10'070);
    EXPECT_TRUE(rig.Synth.Midi.empty());
    rig.RunUntil(10'071);
    // Song time 70 plus the 30 ms lead reaches the note at 100.
    EXPECT_EQ(rig.Synth.Midi, (TBytes{{0x90, 69, 100}})) << "the note at 100 ms is rendered at 70 ms";
    EXPECT_EQ(rig.Synth.Frames.size(), 100u) << "into the audio at 100 ms";

    // Every millisecond of song time is rendered once, 44 or 45 frames.
    rig.RunUntil(10'001 + 970);
    // One second of song time at 44,100 Hz gives exactly 44,100 frames over 1000 puts.
    EXPECT_EQ(rig.FramesPut(), 44100u);
    EXPECT_EQ(rig.Synth.Frames.size(), 1000u);

    // A stall of 100 ms or more skips the missed audio instead of catching up.
    const uint64_t before = rig.FramesPut();
    // The jump from 970 to 1150 ms past the first pass is 180 ms, above the 100 ms limit, so this
    // pass renders nothing.
    rig.Clock.Set(10'001 + 1150);
    rig.Player.PlayerTimerTimer();
    EXPECT_EQ(rig.FramesPut(), before);
    rig.RunUntil(10'001 + 1160);
    // The next 10 ms render normally: 441 frames.
    EXPECT_EQ(rig.FramesPut(), before + 441);
}

TEST(SynthPath, StopRendersAReleaseTailOfThreeAndAHalfSeconds)
{
    TSynthRig rig;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    rig.RunUntil(10'150);
    rig.Synth.Midi.clear();
    rig.Synth.Frames.clear();
    rig.Player.Stop();

    EXPECT_EQ(rig.Synth.Midi.size(), 32u);
    // The stop sequence begins with control change 120 on channel 0.
    EXPECT_EQ(rig.Synth.Midi[0], (std::vector<uint8_t>{0xB0, 120, 0}));
    EXPECT_TRUE(rig.Player.MidiPlayerFadeout);
    rig.RunUntil(10'150 + 3499);
    // For example, 3499 ms × 44,100 / 1000 = 154,305 frames of tail before its last millisecond.
    EXPECT_EQ(rig.FramesPut(), uint64_t{3499} * 44100 / 1000);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kTailArmed);
    rig.RunUntil(10'150 + 3500);
    EXPECT_FALSE(rig.Player.MidiPlayerFadeout);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
    rig.RunUntil(10'150 + 4000);
    // Once the tail has ended, no further frames are put.
    EXPECT_EQ(rig.FramesPut(), uint64_t{3499} * 44100 / 1000);
}

TEST(SynthPath, PlayDuringTheReleaseTailCancelsItFirst)
{
    TSynthRig rig;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    rig.RunUntil(10'150);
    rig.Player.Stop();
    rig.RunUntil(10'400);
    ASSERT_TRUE(rig.Player.MidiPlayerFadeout);

    rig.Player.Play();
    EXPECT_FALSE(rig.Player.MidiPlayerFadeout);
    // Play cancels the tail and waits for audio again, so the timer is idle until the next block.
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
    const size_t frames = rig.Synth.Frames.size();
    rig.RunUntil(10'450);
    EXPECT_EQ(rig.Synth.Frames.size(), frames) << "no tail and no pass before the audio starts again";
    rig.Player.AudioBlockPlayed();
    rig.RunUntil(10'461);
    EXPECT_EQ(rig.Player.TimePosition, 159);
}

TEST(SynthPath, TheEndOfTheSongStartsTheReleaseTail)
{
    TSynthRig rig;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    // The first pass runs at 10,001, and the song ends 400 ms later; the end-of-song margin plus 1
    // ms passes before playback stops.
    rig.RunUntil(10'001 + 400 + TMidiPlayer::kEndOfSongMs + 1);
    EXPECT_FALSE(rig.Player.Playing);
    EXPECT_TRUE(rig.Player.MidiPlayerFadeout);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kTailArmed);
    rig.RunUntil(10'001 + 400 + TMidiPlayer::kEndOfSongMs + 1 + TMidiPlayer::kReleaseTailMs);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
}

TEST(SynthPath, AFullAudioQueueIsReportedOnceNotEveryMillisecond)
{
    TSynthRig rig;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    // From here on, every put reports a full queue.
    rig.Synth.Result = TPutResult::QueueFull;
    rig.RunUntil(10'050);
    std::vector<TPlayerMessage> messages;
    rig.Player.DrainMessages([&](const TPlayerMessage& message) { messages.push_back(message); });
    // About fifty failing passes produce only one message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Kind, TPlayerMessage::SynthQueueFull);
    EXPECT_FALSE(PlayerMessageText(messages[0]).isEmpty());
}

}  // namespace
}  // namespace kantiro::test
