// The evening's key on a real JACK MIDI port (scripts/test-servers.sh starts the server): the
// band leader moves the key while the song plays, and what reaches the port is the song in the
// new key from the change on, every note ending at the pitch it began with, the drums as written.
#include "jack_midi_recorder.h"
#include "midi/player_test_support.h"
#include "real_servers.h"

#include "midi/rtmidi_output.h"

#include <RtMidi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <tuple>

namespace kantiro::test {
namespace {

struct TTimed {
    int32_t Time;
    std::array<int, 3> Bytes;
};

// One millisecond per tick. A melody on channel 1: C4 held from 100 to 1000 ms with E4 at
// 600 ms over it; then from 1200 ms a note every 50 ms, each held 130 ms, climbing through one
// octave again and again (so up to three sound at once, never the same one twice). A bass drum
// every 100 ms on the drum channel throughout.
std::vector<TTimed> LiveKeySong()
{
    std::vector<TTimed> events{{100, {0x90, 60, 100}}, {600, {0x90, 64, 100}}, {800, {0x80, 64, 0}},
                               {1000, {0x80, 60, 0}}};
    for (int i = 0; i < 80; ++i) {
        const int at = 1200 + 50 * i, note = 60 + i % 12;
        events.push_back({at, {0x90, note, 90}});
        events.push_back({at + 130, {0x80, note, 0}});
    }
    for (int at = 0; at <= 5400; at += 100) {
        events.push_back({at, {0x99, 36, 110}});
        events.push_back({at + 50, {0x89, 36, 0}});
    }
    std::stable_sort(events.begin(), events.end(), [](const TTimed& a, const TTimed& b) { return a.Time < b.Time; });
    return events;
}

bool IsNote(const std::vector<uint8_t>& bytes)
{
    return bytes.size() == 3 && ((bytes[0] & 0xF0) == 0x80 || (bytes[0] & 0xF0) == 0x90);
}

bool IsNoteOn(uint8_t status, uint8_t velocity)
{
    return (status & 0xF0) == 0x90 && velocity > 0;
}

TEST(JackMidiLiveKey, NotesMoveFromEachChangeOnEndAtTheirOwnPitchAndNoneHangs)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    const std::vector<TTimed> events = LiveKeySong();
    TTrackBytes conductor;
    conductor.End(0);
    TTrackBytes music;
    int32_t last = 0;
    for (const TTimed& event : events) {
        music.Event(static_cast<uint32_t>(event.Time - last), {event.Bytes[0], event.Bytes[1], event.Bytes[2]});
        last = event.Time;
    }
    music.End(50);
    TSong song;
    DecodeWithTimeMap(song, OneMsPerTickSong(conductor, music));
    song.MidiFileLoaded = true;
    for (TMyTrack& track : song.MidiTrack)
        track.TrkPlayEvent = track.TrkFirstEvent;

    TJackMidiRecorder recorder("kantiro-live-key");
    ASSERT_TRUE(recorder.Ok());
    TRtMidiOutput output([](TMidiApi api) { return api == TMidiApi::Jack ? NewRtMidiOut(api) : nullptr; });
    TSteadyClock clock;
    TMidiPlayer player(output, clock);
    TSettings settings;
    player.FormCreate(settings);
    const QString port = QString::fromStdString(recorder.PortName());
    ASSERT_EQ(player.SelectOutputByName(port), port);
    player.SetSong(&song);
    player.MoveToPosition(0);
    player.StartDispatcher();
    player.Play();
    ASSERT_TRUE(player.Playing);

    // Up two while C4 sounds (before E4 begins), then 20 changes across the whole range while
    // the fast notes run, paced by the song's position.
    std::vector<int> keys{0, 2};
    WaitFor([&] { return player.TimePosition >= 300; }, 20'000);
    ASSERT_LT(player.TimePosition, 550) << "the first change came too late to be judged";
    player.SetLiveKey(2);
    for (int change = 0; change < 20; ++change) {
        WaitFor([&] { return player.TimePosition >= 1300 + 150 * change; }, 20'000);
        keys.push_back((change * 5) % 13 - 6);  // -6..+6, never the same twice running
        player.SetLiveKey(keys.back());
    }
    WaitFor([&] { return !player.Playing; }, 20'000);
    ASSERT_FALSE(player.Playing) << "the song did not end";
    const size_t songNotes = events.size();
    const auto notesReceived = [&] {
        const std::vector<TJackMidiRecorder::TMessage> messages = recorder.Messages();
        return size_t(std::count_if(messages.begin(), messages.end(),
                                    [](const TJackMidiRecorder::TMessage& m) { return IsNote(m.Bytes); }));
    };
    WaitFor([&] { return notesReceived() >= songNotes; }, 3000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // nothing more may come
    player.Stop();
    player.StopDispatcher();
    recorder.Close();

    std::vector<std::vector<uint8_t>> received;
    for (const TJackMidiRecorder::TMessage& message : recorder.Messages())
        if (IsNote(message.Bytes))
            received.push_back(message.Bytes);
    ASSERT_EQ(received.size(), songNotes) << "every note message once";

    // The melody's messages in order against the song's: each note-on moved by a key that was
    // set, in the order they were set; each note-off at the pitch its note-on was sent with.
    std::map<int, std::deque<int>> sounding;  // song note -> the pitches it was sent at
    std::map<std::pair<int, int>, int> balance;  // (channel, sent note) -> ons minus offs
    size_t keyIndex = 0;
    int ons = 0;
    auto sent = received.begin();
    for (const TTimed& event : events) {
        const auto status = static_cast<uint8_t>(event.Bytes[0]);
        if ((status & 0x0F) == 9)
            continue;
        sent = std::find_if(sent, received.end(), [](const std::vector<uint8_t>& m) { return (m[0] & 0x0F) == 0; });
        ASSERT_NE(sent, received.end());
        SCOPED_TRACE(testing::Message() << "song message at " << event.Time << " ms, note " << event.Bytes[1]);
        // A note-off may leave as a note-on of velocity 0.
        const bool on = IsNoteOn(status, static_cast<uint8_t>(event.Bytes[2]));
        ASSERT_EQ(IsNoteOn((*sent)[0], (*sent)[2]), on) << "the melody arrived out of order";
        if (on) {
            const int offset = (*sent)[1] - event.Bytes[1];
            while (keyIndex < keys.size() && keys[keyIndex] != offset)
                ++keyIndex;
            ASSERT_LT(keyIndex, keys.size()) << "moved by " << offset << ", not by a key set since the one before";
            if (ons == 0) {
                EXPECT_EQ(offset, 0) << "C4 began before any change";
            } else if (ons == 1) {
                EXPECT_EQ(offset, 2) << "E4 began after the change";
            }
            sounding[event.Bytes[1]].push_back((*sent)[1]);
            ++ons;
        } else {
            ASSERT_FALSE(sounding[event.Bytes[1]].empty());
            EXPECT_EQ((*sent)[1], sounding[event.Bytes[1]].front()) << "a note-off left its note-on's pitch";
            sounding[event.Bytes[1]].pop_front();
        }
        ++sent;
    }
    EXPECT_EQ(keyIndex, keys.size() - 1) << "the last change did not reach the notes after it";

    for (const std::vector<uint8_t>& message : received) {
        const uint8_t channel = message[0] & 0x0F;
        if (channel == 9) {
            EXPECT_EQ(message[1], 36) << "a drum moved";
        }
        balance[{channel, message[1]}] += IsNoteOn(message[0], message[2]) ? 1 : -1;
    }
    for (const auto& [note, count] : balance)
        EXPECT_EQ(count, 0) << "channel " << note.first + 1 << ", note " << note.second << " hangs";
}

}  // namespace
}  // namespace kantiro::test
