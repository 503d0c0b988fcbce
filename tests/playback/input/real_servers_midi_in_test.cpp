// The MIDI input against a real JACK server (dummy driver) that scripts/test-servers.sh starts:
// a JACK client of the test sends into the program's input port as a foot controller or an
// external player would.
#include "jack_midi_sender.h"
#include "real_servers.h"

#include "input/remote_control.h"
#include "midi/rtmidi_output.h"

#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

std::unique_ptr<RtMidiIn> JackOnly(TMidiApi api)
{
    return api == TMidiApi::Jack ? NewRtMidiIn(api) : nullptr;
}

// Drains every few milliseconds, as the window's timer does, until `count` events came or 3 s.
std::vector<TRemoteEvent> TakeEvents(TRemoteControl& remote, size_t count)
{
    std::vector<TRemoteEvent> events;
    WaitFor([&] {
        remote.Drain();
        for (const TRemoteEvent& event : remote.TakeEvents())
            events.push_back(event);
        return events.size() >= count;
    }, 3000);
    return events;
}

// Pedals, a program and a note reach the actions; a source that goes away is closed, told
// and opened again when it comes back.
TEST(JackMidiIn, ControllersProgramsAndNotesOfAJackClientBecomeActions)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    TSteadyClock clock;
    TSettings settings;
    settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, false};
    settings.RemoteMidiStop = {TRemoteMessage::Note, 9, 36, false};
    TRemoteControl remote(clock, JackOnly);
    remote.SetSettings(&settings);
    auto pedal = std::make_unique<TJackMidiSender>("kantiro-pedal");
    ASSERT_TRUE(pedal->Ok());
    const QString port = QString::fromStdString(pedal->PortName());
    ASSERT_TRUE(remote.Input().PortNames().contains(port)) << remote.Input().PortNames().join(u',').toStdString();
    ASSERT_TRUE(remote.UsePort(port));
    WaitFor([&] { return pedal->Connected(); }, 2000);
    ASSERT_TRUE(pedal->Connected());

    const int64_t now = TJackMidiSender::NowUs();
    pedal->Send(now, {0xB0, 64, 127});
    pedal->Send(now + 1000, {0xB0, 64, 0});
    pedal->Send(now + 2000, {0xC0, 4});
    pedal->Send(now + 300'000, {0x99, 36, 100});
    std::vector<TRemoteEvent> events = TakeEvents(remote, 4);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Kind, TRemoteEvent::Press);
    EXPECT_EQ(events[0].Action, TRemoteAction::PlayStop);
    EXPECT_EQ(events[1].Kind, TRemoteEvent::Release);
    EXPECT_EQ(events[2].Kind, TRemoteEvent::SelectEntry);
    EXPECT_EQ(events[2].Entry, 5);
    EXPECT_EQ(events[3].Kind, TRemoteEvent::Press);
    EXPECT_EQ(events[3].Action, TRemoteAction::Stop);

    pedal.reset();
    remote.Poll();
    EXPECT_FALSE(remote.Input().IsOpen());
    EXPECT_TRUE(remote.TakeStatus().join(u' ').contains(QStringLiteral("ist nicht mehr da")));
    pedal = std::make_unique<TJackMidiSender>("kantiro-pedal");
    ASSERT_TRUE(pedal->Ok());
    remote.Poll();
    EXPECT_TRUE(remote.Input().IsOpen());
    EXPECT_EQ(remote.TakeStatus(), QStringList{QStringLiteral("Der Midi-Eingang \"%1\" ist wieder da.").arg(port)});
    WaitFor([&] { return pedal->Connected(); }, 2000);
    // Well over the spacing after the last press (a quicker one would be taken for a flood):
    // the input stamps a message with the start of the JACK period that brings it, so two
    // presses sent exactly one spacing apart may arrive a period closer.
    pedal->Send(now + 300'000 + 2 * TRemoteEventQueue::kSpacingUs, {0x99, 36, 0});
    pedal->Send(now + 301'000 + 2 * TRemoteEventQueue::kSpacingUs, {0x99, 36, 90});
    events = TakeEvents(remote, 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Kind, TRemoteEvent::Press);
}

// Start and clocks at 100 beats per minute, then Stop, a jump by Song Position Pointer and
// Continue: the followed position is where the sender is, within one clock, and right after
// the jump it is the new one.
TEST(JackMidiIn, AClockAt100BpmAndASongPositionJumpAreFollowed)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    TTrackBytes conductor;
    conductor.Event(0, {0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0}).End(0);  // 100 bpm
    TTrackBytes music;
    music.Event(0, {0x90, 60, 100}).Event(480 * 64, {0x80, 60, 0}).End(0);
    TSong song;
    DecodeWithTimeMap(song, SmfFile(1, 480, {conductor.Chunk(), music.Chunk()}));
    song.MidiFileLoaded = true;
    TSteadyClock clock;
    TRemoteControl remote(clock, JackOnly);
    remote.SetSong(&song);
    TJackMidiSender player("kantiro-player");
    ASSERT_TRUE(player.Ok());
    ASSERT_TRUE(remote.UsePort(QString::fromStdString(player.PortName())));
    WaitFor([&] { return player.Connected(); }, 2000);

    constexpr int64_t kClockUs = 25'000;
    const int64_t start = TJackMidiSender::NowUs() + 50'000;
    player.Send(start, {0xFA});
    for (int k = 0; k < 80; ++k)
        player.Send(start + k * kClockUs, {0xF8});
    double worstMs = 0;
    WaitFor([&] {
        remote.Drain();
        const int64_t now = TJackMidiSender::NowUs();
        if (now > start + 100'000 && now < start + 79 * kClockUs) {
            const double expected = static_cast<double>(now - start) / 1000;
            worstMs = std::max(worstMs, std::abs(remote.FollowedPosition().Ms - expected));
        }
        return now > start + 80 * kClockUs;
    }, 5000);
    EXPECT_LT(worstMs, 25) << "within one clock";
    RecordProperty("worst_error_us", static_cast<int>(worstMs * 1000));

    const int64_t jump = start + 80 * kClockUs;
    player.Send(jump, {0xFC});
    player.Send(jump + 1000, {0xF2, 64, 0});  // sixteenth 64: bar 5, 9600 ms
    WaitFor([&] {
        remote.Drain();
        return TJackMidiSender::NowUs() > jump + 30'000;
    }, 2000);
    EXPECT_EQ(remote.FollowedPosition().Ms, 9600);
    EXPECT_FALSE(remote.FollowedPosition().Running);
}

}  // namespace
}  // namespace kantiro::test
