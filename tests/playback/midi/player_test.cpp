/*
 * Checks the MIDI player step by step with a fake clock and a recording output. The rig advances
 * the clock one millisecond at a time, and the player's timer handler runs on each step. Every
 * test plays, moves or stops the chase song, then compares the sent bytes, the player's position
 * and flags, its queued messages and the port state. The rig sets the clock to 10'000, so song
 * time 0 falls on clock 10'001, and expected times are offsets from it.
 */
#include "midi/player_test_support.h"

#include "midi/midi_output.h"

#include <gtest/gtest.h>

#include <utility>

namespace kantiro::test {
namespace {

// Track 0: a tempo change to double speed at tick 300. Track 1 (note-offs as note-ons with
// velocity 0, as the decoder stores them): a program and volume at 0, a note 100..200, channel state changes at 300 (ms 300), a note at tick 400 (ms 350) to 500
// (ms 400), the end at tick 600 (ms 450).
std::string ChaseSong()
{
    TTrackBytes conductor;
    // Delta times add up: the tempo metas lie at ticks 0 and 300, and the end lies at tick 600.
    conductor.Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Meta(300, 0x51, std::string("\x03\xD0\x90", 3)).End(300);
    TTrackBytes music;
    // Deltas give ticks 0, 100, 200, 300, 400 and 500, and the end at 600. With ticks at half a
    // millisecond after tick 300, tick 400 lies at 350 ms and tick 600 at 450 ms.
    music.Event(0, {0xC0, 5})
        .Event(0, {0xB0, 7, 90})
        .Event(100, {0x90, 60, 100})
        .Event(100, {0x90, 60, 0})
        .Event(100, {0xB0, 0, 1})
        .Event(0, {0xB0, 32, 2})
        .Event(0, {0xC0, 16})
        .Event(0, {0xE0, 0x11, 0x22})
        .Event(0, {0xB0, 10, 48})
        .Event(0, {0xB1, 91, 80})
        .Event(100, {0x90, 64, 100})
        .Event(100, {0x90, 64, 0})
        .End(100);
    return OneMsPerTickSong(conductor, music);
}

// Controllers 120 and 123 on each of the 16 channels in channel order, 32 messages, are what both
// Stop and the end of the song are expected to send.
TBytes AllSoundOff()
{
    TBytes bytes;
    for (uint8_t ch = 0; ch < 16; ++ch) {
        bytes.push_back({static_cast<uint8_t>(0xB0 + ch), 120, 0});
        bytes.push_back({static_cast<uint8_t>(0xB0 + ch), 123, 0});
    }
    return bytes;
}

TEST(MidiPlayer, PlayFromTheStartSendsEachEventAtItsMillisecondWithoutStartSequence)
{
    TPlayerRig rig(ChaseSong());
    rig.Player.Play();
    ASSERT_TRUE(rig.Player.Playing);
    // The song ends at clock 10'451. Running on to 10'460 shows that nothing beyond the listed
    // events is sent.
    rig.RunUntil(10'460);

    const std::vector<std::pair<int64_t, std::vector<uint8_t>>> expected{
        {0, {0xC0, 5}},          {0, {0xB0, 7, 90}},      {100, {0x90, 60, 100}}, {200, {0x90, 60, 0}},
        {300, {0xB0, 0, 1}},     {300, {0xB0, 32, 2}},    {300, {0xC0, 16}},      {300, {0xE0, 0x11, 0x22}},
        {300, {0xB0, 10, 48}},   {300, {0xB1, 91, 80}},   {350, {0x90, 64, 100}}, {400, {0x90, 64, 0}},
    };
    // Song time 0 falls on the next tick after Play.
    std::vector<std::pair<int64_t, std::vector<uint8_t>>> sent;
    for (const TSentMessage& message : rig.Output.Messages())
        sent.emplace_back(message.TimeMs - 10'001, message.Bytes);
    EXPECT_EQ(sent, expected);
    // The position keeps counting past the 450 ms end: 10'460 − 10'001 = 459.
    EXPECT_EQ(rig.Player.TimePosition, 459);
}

TEST(MidiPlayer, PlayFromTheMiddleRestoresBanksProgramsControllersAndPitchBendFirst)
{
    TPlayerRig rig(ChaseSong());
    // 320 ms lies after the channel changes at 300 ms, so the chase state includes them.
    rig.Player.MoveToPosition(320);
    EXPECT_TRUE(rig.Output.Messages().empty()) << "moving sends nothing";
    rig.Player.Play();

    TBytes expected{
        {0xB0, 0, 1}, {0xB0, 32, 2}, {0xC0, 16}, {0xB0, 7, 90}, {0xB0, 10, 48}, {0xB0, 11, 127}, {0xB0, 91, 40},
        {0xB0, 93, 0}, {0xE0, 0x11, 0x22},
        // Channel 1 saw only its reverb: no bank select, the rest at the initial values.
        {0xC1, 0}, {0xB1, 7, 100}, {0xB1, 10, 64}, {0xB1, 11, 127}, {0xB1, 91, 80}, {0xB1, 93, 0}, {0xE1, 0, 64},
    };
    TBytes sent = rig.Bytes();
    // Each of the 16 channels gets 7 messages (program, controllers 7, 10, 11, 91 and 93, pitch
    // bend). Channel 0 also gets its two bank selects: 16 × 7 + 2 = 114.
    ASSERT_EQ(sent.size(), 16u * 7 + 2);
    // Only the first two channels' messages are compared; the other 14 channels are checked only
    // by the count.
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);

    // The tempo map decides when the rest comes: tick 400 lies at 350 ms after the change.
    rig.Output.Clear();
    // Position 320 sits on clock 10'001. The note at 350 ms is due 30 ms later, so nothing is sent
    // up to +29 and the note goes out at +30.
    rig.RunUntil(10'001 + 29);
    EXPECT_TRUE(rig.Output.Messages().empty());
    rig.RunUntil(10'001 + 30);
    EXPECT_EQ(rig.Bytes(), (TBytes{{0x90, 64, 100}}));
}

TEST(MidiPlayer, StopSilencesAllChannelsKeepsThePositionAndClosesThePort)
{
    TPlayerRig rig(ChaseSong());
    rig.Player.Play();
    rig.RunUntil(10'150);
    rig.Output.Clear();
    // Stopping at clock 10'150 leaves position 10'150 − 10'001 = 149.
    rig.Player.Stop();

    EXPECT_FALSE(rig.Player.Playing);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
    EXPECT_EQ(rig.Bytes(), AllSoundOff());
    EXPECT_EQ(rig.Player.TimePosition, 149);
    // Here the port closes on Stop. The GrabMidiDriver test expects it to stay open when that flag
    // is set.
    EXPECT_FALSE(rig.Output.IsOpen());

    // Ticks while stopped send nothing; a later Play resumes with the start sequence.
    rig.RunUntil(10'400);
    // Only the 32 silence messages, so ticks while stopped add nothing.
    EXPECT_EQ(rig.Bytes().size(), 32u);
    rig.Output.Clear();
    rig.Player.Play();
    EXPECT_EQ(rig.Bytes().front(), (std::vector<uint8_t>{0xC0, 5}));
    // Resuming at 149 ms is before the bank selects at 300, so no bank messages are sent: exactly
    // 16 × 7.
    EXPECT_EQ(rig.Bytes().size(), 16u * 7);
    // Play came at clock 10'400, so position 149 sits on 10'401. The note-off at 200 ms is 51 ms
    // later.
    rig.RunUntil(10'401 + 51);
    EXPECT_EQ(rig.Bytes().back(), (std::vector<uint8_t>{0x90, 60, 0})) << "the note-off at 200 ms, once";
}

TEST(MidiPlayer, SecondStopRewindsToTheStart)
{
    TPlayerRig rig(ChaseSong());
    rig.Player.Play();
    rig.RunUntil(10'320);
    rig.Player.Stop();
    // Stop while already stopped rewinds the position and every track's play pointer to its first
    // event.
    rig.Player.Stop();

    EXPECT_EQ(rig.Player.TimePosition, 0);
    for (const TMyTrack& track : rig.Song.MidiTrack)
        EXPECT_EQ(track.TrkPlayEvent, track.TrkFirstEvent);
    rig.Output.Clear();
    rig.Player.Play();
    rig.RunUntil(10'321);
    // From position 0 the first message is the song's own program change, not a restored state.
    EXPECT_EQ(rig.Bytes().front(), (std::vector<uint8_t>{0xC0, 5})) << "from the start, no start sequence";
}

TEST(MidiPlayer, StopsByItselfAfterTheSongAndTheGraceTime)
{
    TPlayerRig rig(ChaseSong());
    // The length is the end event's time: tick 600, which is 450 ms.
    ASSERT_EQ(rig.Player.SongLength(), 450);
    rig.Player.Play();
    // At exactly the length plus the grace time the player still plays; it stops on the next tick.
    rig.RunUntil(10'001 + 450 + TMidiPlayer::kEndOfSongMs);
    EXPECT_TRUE(rig.Player.Playing);
    rig.Output.Clear();
    rig.RunUntil(10'001 + 450 + TMidiPlayer::kEndOfSongMs + 1);

    EXPECT_FALSE(rig.Player.Playing);
    EXPECT_EQ(rig.Player.PlayerTimerTag, TMidiPlayer::kIdle);
    EXPECT_EQ(rig.Bytes(), AllSoundOff());
    EXPECT_TRUE(rig.Output.IsOpen()) << "the dispatcher does not close the port itself";
    std::vector<TPlayerMessage> messages;
    // Draining the SongEnded message is what closes the port, as the next checks show.
    rig.Player.DrainMessages([&](const TPlayerMessage& message) { messages.push_back(message); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Kind, TPlayerMessage::SongEnded);
    EXPECT_FALSE(rig.Output.IsOpen());
}

TEST(MidiPlayer, GrabMidiDriverKeepsThePortOpenBetweenPlays)
{
    TPlayerRig rig(ChaseSong());
    rig.Player.GrabMidiDriver = true;
    rig.Player.Play();
    rig.RunUntil(10'100);
    rig.Player.Stop();
    EXPECT_TRUE(rig.Output.IsOpen());
    rig.Player.Play();
    rig.Player.Stop();
    // Two Play calls with the flag set open the port only once.
    EXPECT_EQ(rig.Output.OpenCount, 1);
}

TEST(MidiPlayer, PlayWithoutSongOrWithAPortThatDoesNotOpenDoesNothing)
{
    TPlayerRig rig(ChaseSong());
    // A port that fails to open keeps Play from starting.
    rig.Output.FailOpen = true;
    rig.Player.Play();
    EXPECT_FALSE(rig.Player.Playing);

    rig.Output.FailOpen = false;
    rig.Song.MidiFileLoaded = false;
    rig.Player.Play();
    EXPECT_FALSE(rig.Player.Playing);
    rig.Player.MoveToPosition(100);
    // Without a loaded song, MoveToPosition leaves the position at 0.
    EXPECT_EQ(rig.Player.TimePosition, 0);
}

TEST(MidiPlayer, MoveBeyondTheSongIsIgnoredAndMoveRebuildsTheChaseTable)
{
    TPlayerRig rig(ChaseSong());
    rig.Player.MoveToPosition(320);
    EXPECT_EQ(rig.Player.ChasedData[0].Program, 16);
    // 451 ms is past the 450 ms length, so the move is ignored and the position stays at 320.
    rig.Player.MoveToPosition(451);
    EXPECT_EQ(rig.Player.TimePosition, 320);
    rig.Player.MoveToPosition(50);
    // Moving back to 50 rebuilds the chase table from the start: program 5 and volume 90 from tick
    // 0. No bank select is reached by then, so BankMSB reads 255.
    EXPECT_EQ(rig.Player.ChasedData[0].Program, 5);
    EXPECT_EQ(rig.Player.ChasedData[0].BankMSB, 255);
    EXPECT_EQ(rig.Player.ChasedData[0].Volume, 90);
}

TEST(MidiPlayer, AnEventThatKeepsFailingIsDroppedOnceAndReported)
{
    TPlayerRig rig(ChaseSong());
    // Only channel 1's controller, the reverb at 300 ms, fails to send; the other 11 of the 12
    // events go out.
    rig.Output.FailStatus = 0xB1;
    rig.Player.Play();
    rig.RunUntil(10'460);

    const TBytes sent = rig.Bytes();
    EXPECT_EQ(sent.size(), 11u) << "all but the failing event";
    for (const std::vector<uint8_t>& message : sent)
        EXPECT_EQ(std::count(sent.begin(), sent.end(), message), 1) << "never repeated";
    EXPECT_EQ(sent.back(), (std::vector<uint8_t>{0x90, 64, 0})) << "the track goes on after it";
    std::vector<TPlayerMessage> dropped;
    rig.Player.DrainMessages([&](const TPlayerMessage& message) { dropped.push_back(message); });
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].Kind, TPlayerMessage::EventDropped);
    // The report names the track 1-based, so track index 1 appears as track 2, along with its due
    // time of 300 ms.
    EXPECT_EQ(PlayerMessageText(dropped[0]),
              QStringLiteral("Ein Midi-Ereignis (Status B1h) in Spur 2 bei 300 ms ließ sich nicht senden und wurde "
                             "übersprungen."));
}

// System-exclusive events: a port gets them as stored (F7 stays F7), the synthesizer always as
// a complete F0 message; an empty one and one beyond the port's limit are not sent.
TEST(MidiPlayer, SystemExclusiveEventsReachPortAndSynthesizerInTheirForm)
{
    TTrackBytes conductor;
    conductor.End(0);
    TTrackBytes music;
    music.Event(10, {0xF0, 4, 0x7E, 0x7F, 0x09, 0xF7}).End(50);
    TFakeSynth synth;  // outlives the player
    TPlayerRig rig(OneMsPerTickSong(conductor, music));
    TMyTrack& track = rig.Song.MidiTrack[1];
    // The sysex is the node after the track head, and the inserted events follow it.
    PtrMidiEvent sysex = track.TrkFirstEvent->NextEvent;
    ASSERT_EQ(sysex->Command, 0xF0);
    // Each inserted event is chained after the previous one, so they keep the order F7, empty F0,
    // oversized F0, all at 20 ms.
    auto add = [&](uint8_t command, std::string bytes) {
        PtrMidiEvent event = rig.Song.NewEvent();
        event->Command = command;
        event->DType = kDTypeMeta;
        event->MType = -1;
        event->DLength = static_cast<int32_t>(bytes.size());
        event->Meta = std::move(bytes);
        event->TimePosition = 20;
        rig.Song.InsertEventAfter(track, sysex, event);
        sysex = event;
    };
    add(0xF7, std::string("\x43\x10\xF7", 3));
    add(0xF0, "");
    // With its leading F0 this event exceeds the long-message limit. Of the two unsent events,
    // only one report with status F0 is expected.
    add(0xF0, std::string(kMaxLongMessage, '\x01'));

    rig.Player.Play();
    rig.RunUntil(10'040);
    // The port gets the F7 continuation as stored, with no F0 added.
    EXPECT_EQ(rig.Bytes(), (TBytes{{0xF0, 0x7E, 0x7F, 0x09, 0xF7}, {0xF7, 0x43, 0x10, 0xF7}}));
    std::vector<TPlayerMessage> messages;
    rig.Player.DrainMessages([&](const TPlayerMessage& message) { messages.push_back(message); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Status, 0xF0);

    rig.Player.Stop();
    // The second Stop rewinds, so the synthesizer pass starts again from time 0.
    rig.Player.Stop();
    rig.Player.SetSynth(&synth);
    rig.Player.UseVSTi = true;
    rig.Player.Play();
    rig.Player.AudioBlockPlayed();
    rig.RunUntil(10'080);
    // Only the first two messages, the two sysex events, are compared. The F7 event reaches the
    // synthesizer as an F0 message.
    synth.Midi.resize(2);
    EXPECT_EQ(synth.Midi, (TBytes{{0xF0, 0x7E, 0x7F, 0x09, 0xF7}, {0xF0, 0x43, 0x10, 0xF7}}));
}

TEST(MidiPlayer, OutputListIsSortedWithoutCaseAndLeavesOutUnreadablePorts)
{
    TFakeClock clock;
    TRecordingMidiOutput output(clock, {QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("broken"),
                                        QStringLiteral("beta"), QStringLiteral("Alpha")});
    // Device index 2, "broken", is left out. The rest are sorted without regard to case,
    // duplicates stay, and each keeps its original index as DeviceID.
    output.UnreadableDevices = {2};
    TMidiPlayer player(output, clock);
    TSettings settings;
    settings.MidiOutputDeviceName = QStringLiteral("beta");
    EXPECT_TRUE(player.FormCreate(settings).isEmpty());

    std::vector<std::pair<QString, int>> list;
    for (const auto& entry : player.MidiOutputList)
        list.emplace_back(entry.Name, entry.DeviceID);
    EXPECT_EQ(list, (std::vector<std::pair<QString, int>>{
                        {QStringLiteral("Alpha"), 1}, {QStringLiteral("Alpha"), 4}, {QStringLiteral("beta"), 3},
                        {QStringLiteral("zeta"), 0}}));
    EXPECT_EQ(player.MidiOutputListElm, 4);
    // With two entries named Alpha, selection takes the one with DeviceID 4.
    EXPECT_EQ(player.SelectOutputByName(QStringLiteral("Alpha")), QStringLiteral("Alpha"));
    EXPECT_EQ(output.DeviceID(), 4) << "the last entry of that name";
    // An unknown name falls back to the first entry, DeviceID 1, and returns that entry's name.
    EXPECT_EQ(player.SelectOutputByName(QStringLiteral("gone")), QStringLiteral("Alpha"));
    EXPECT_EQ(output.DeviceID(), 1) << "else the first entry";

    player.AddSynthEntry(QStringLiteral("Software-Synthesizer"));
    // Selecting the added synthesizer entry switches the player to the synthesizer.
    EXPECT_EQ(player.SelectOutputByName(QStringLiteral("Software-Synthesizer")), QStringLiteral("Software-Synthesizer"));
    EXPECT_TRUE(player.UseVSTi);
}

TEST(MidiPlayer, WithoutAnyPortTheListStaysEmptyAndTheStoredNameIsCleared)
{
    TFakeClock clock;
    TRecordingMidiOutput output(clock, {});
    TMidiPlayer player(output, clock);
    TSettings settings;
    settings.MidiOutputDeviceName = QStringLiteral("USB MIDI");
    // With no ports, FormCreate returns a warning text and clears the stored device name.
    EXPECT_EQ(player.FormCreate(settings),
              QStringLiteral("Sie haben keine Midi-Schnittstelle in Ihrem Computer!\r\nEs ist keine Midi-Ausgabe möglich!"));
    EXPECT_TRUE(settings.MidiOutputDeviceName.isEmpty());
    EXPECT_TRUE(player.MidiOutputList.empty());
    EXPECT_TRUE(player.SelectOutputByName(QString()).isEmpty());
}

}  // namespace
}  // namespace kantiro::test
