// The owner's side of the MIDI input without a MIDI system: bytes go into the input's ring as
// RtMidi's thread would put them, at times of a fake clock.
#include "input/remote_control.h"

#include "settings/settings.h"

#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

// NowMs comes from the same microseconds by integer division, so both readings always agree.
class TMicroClock final : public IClock {
public:
    int64_t NowMs() const override { return now_ / 1000; }
    int64_t NowUs() const override { return now_; }
    void Set(int64_t us) { now_ = us; }

private:
    int64_t now_ = 0;
};

// Members are built in declaration order, so Clock and Settings exist before Remote, which is
// constructed with Clock. NoMidiSystem() means no real port is ever opened.
struct TRemoteRig {
    TMicroClock Clock;
    TSettings Settings;
    TRemoteControl Remote{Clock, NoMidiSystem()};

    TRemoteRig() { Remote.SetSettings(&Settings); }
    void Send(int64_t us, std::initializer_list<uint8_t> bytes)
    {
        // The clock is set first, so the bytes are stamped with `us`.
        Clock.Set(us);
        const std::vector<uint8_t> data(bytes);
        Remote.Input().Receive(data.data(), data.size());
    }
};

TEST(RemoteControl, PedalMessagesSplitOrInterleavedBecomeActions)
{
    TRemoteRig rig;
    rig.Settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, false};
    rig.Settings.RemoteMidiRewind = {TRemoteMessage::Note, 0, 36, false};
    // A controller cut in two on the way, a clock in the middle; running status for the release.
    rig.Send(1'000, {0xB0, 0x40});
    rig.Send(1'100, {0xF8});
    // 0x7F completes the press, stamped 1200 rather than 1000. Then 0x40, 0x00 reuses the 0xB0
    // status as the release, and the 0xF8 in between does not break the message.
    rig.Send(1'200, {0x7F, 0x40, 0x00});
    rig.Send(300'000, {0x90, 36, 100});
    rig.Send(400'000, {0x80, 36, 0});
    rig.Remote.Drain();
    const std::vector<TRemoteEvent> events = rig.Remote.TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (TRemoteEvent{TRemoteEvent::Press, TRemoteAction::PlayStop, 0, true, 1'200}));
    EXPECT_EQ(events[1].Kind, TRemoteEvent::Release);
    EXPECT_EQ(events[2], (TRemoteEvent{TRemoteEvent::Press, TRemoteAction::Rewind, 0, true, 300'000}));
    EXPECT_EQ(events[3], (TRemoteEvent{TRemoteEvent::Release, TRemoteAction::Rewind, 0, true, 400'000}));
    EXPECT_TRUE(rig.Remote.TakeEvents().empty()) << "taken once";
}

// 1,000 pedal messages a second for two seconds: a handful of actions come out, the last
// set-list choice wins, and nothing grows with the flood.
TEST(RemoteControl, AFloodingPedalGivesBoundedActions)
{
    TRemoteRig rig;
    rig.Settings.RemoteMidiNextTitle = {TRemoteMessage::Controller, 0, 65, true};
    size_t actions = 0;
    std::vector<int> entries;
    for (int ms = 0; ms < 2000; ++ms) {
        // Presses on even milliseconds and releases on odd ones; the program change follows 500 µs
        // later.
        rig.Send(ms * 1000, {0xB0, 65, static_cast<uint8_t>(ms % 2 ? 0 : 127)});
        rig.Send(ms * 1000 + 500, {0xC0, static_cast<uint8_t>(ms % 100)});
        if (ms % 5 == 4) {  // the window drains every 5 ms
            rig.Remote.Drain();
            for (const TRemoteEvent& event : rig.Remote.TakeEvents()) {
                if (event.Kind == TRemoteEvent::SelectEntry)
                    entries.push_back(event.Entry);
                else
                    ++actions;
            }
        }
    }
    // Over 2000 ms a press at most every 200 ms gives 10 actions.
    EXPECT_EQ(actions, 10u) << "one press every 200 ms";
    EXPECT_EQ(entries.size(), 10u);
    // At 3 s the flood is over, so the choice held back is let out.
    rig.Clock.Set(3'000'000);
    rig.Remote.Drain();
    const std::vector<TRemoteEvent> last = rig.Remote.TakeEvents();
    ASSERT_EQ(last.size(), 1u);
    // Program 99 comes out as entry 100.
    EXPECT_EQ(last[0].Entry, 100) << "the newest choice (program 99) once the flood is over";
    EXPECT_TRUE(rig.Remote.TakeStatus().isEmpty());
}

TEST(RemoteControl, ARingOverflowIsToldAndReadingGoesOn)
{
    TRemoteRig rig;
    rig.Settings.RemoteMidiStop = {TRemoteMessage::Note, 0, 40, false};
    // 5000 active-sensing bytes arrive before any read; with 904 lost, 4096 were kept.
    for (int i = 0; i < 5000; ++i)
        rig.Send(i, {0xFE});
    rig.Remote.Poll();
    EXPECT_EQ(rig.Remote.TakeStatus(),
              QStringList{QStringLiteral("Vom Midi-Eingang kam zu viel auf einmal: 904 Meldungen gingen verloren.")});
    rig.Remote.Drain();
    rig.Remote.Drain();
    // The note at 10 s comes after the ring has been drained, so it is read normally.
    rig.Send(10'000'000, {0x90, 40, 1});
    rig.Remote.Drain();
    EXPECT_EQ(rig.Remote.TakeEvents().size(), 1u);
}

TEST(RemoteControl, LearningTakesTheNextPedalInsteadOfActing)
{
    TRemoteRig rig;
    rig.Settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, false};
    rig.Remote.StartLearning();
    // Clock, active sensing and controller 0 are passed over; the first pedal taken is controller
    // 64 on channel 0, and the note after it is not learnt.
    rig.Send(1'000, {0xF8, 0xFE, 0xB0, 0x00, 0x01, 0xB0, 0x40, 0x7F, 0x99, 36, 100});
    rig.Remote.Drain();
    EXPECT_FALSE(rig.Remote.Learning());
    EXPECT_EQ(rig.Remote.TakeLearnt(), (TRemoteMessage{TRemoteMessage::Controller, 0, 64, false}));
    EXPECT_EQ(rig.Remote.TakeLearnt(), std::nullopt);
    EXPECT_TRUE(rig.Remote.TakeEvents().empty()) << "the learnt pedal did not play";
    rig.Send(2'000, {0xB0, 0x40, 0x00});
    rig.Send(300'000, {0xB0, 0x40, 0x7F});
    rig.Remote.Drain();
    // The release at 2000 µs and the press at 300000 µs both act, now that learning is over.
    EXPECT_EQ(rig.Remote.TakeEvents().size(), 2u) << "release, then a press after learning";
}

TEST(RemoteControl, AMissingPortIsToldAndNothingOpens)
{
    TRemoteRig rig;
    EXPECT_FALSE(rig.Remote.UsePort(QStringLiteral("Fußleiste")));
    EXPECT_EQ(rig.Remote.TakeStatus(),
              QStringList{QStringLiteral("Den Midi-Eingang \"Fußleiste\" gibt es nicht; sobald er da ist, wird er geöffnet.")});
    // Polling with the port still missing opens nothing and does not repeat the status.
    rig.Remote.Poll();
    EXPECT_FALSE(rig.Remote.Input().IsOpen());
    EXPECT_TRUE(rig.Remote.TakeStatus().isEmpty());
}

}  // namespace
}  // namespace kantiro::test
