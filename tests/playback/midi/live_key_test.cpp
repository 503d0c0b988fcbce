// The evening's key on the way out: note-ons move from the change on, their note-offs follow
// them, the drums stay.
#include "midi/player_test_support.h"

#include "midi/live_key.h"

#include <gtest/gtest.h>

namespace kantiro::test {

TEST(LiveKey, NoteOnsMoveFromTheChangeOnAndEveryNoteEndsAsItBegan)
{
    TLiveKey key;
    struct TStep {
        int Key;  // set before the message
        uint8_t Status, Note, Velocity;
        uint8_t Sent;
    };
    const TStep steps[] = {
        {0, 0x90, 60, 100, 60},   // sounds untransposed
        {2, 0x90, 64, 100, 66},   // the key changed: the next note-on moves
        {2, 0xA0, 64, 30, 66},    // its pressure follows it
        {2, 0x80, 60, 0, 60},     // the note begun before the change ends as it began
        {-3, 0x90, 64, 0, 66},    // a note-on of velocity 0 ends the moved note, whatever the key is now
        {-3, 0x99, 36, 100, 36},  // drums never move
        {-3, 0x89, 36, 0, 36},
        {6, 0x90, 125, 90, 119},  // beyond the top an octave lower
        {6, 0x80, 125, 0, 119},
        {-6, 0x91, 2, 90, 8},     // below the bottom an octave higher
        {40, 0x91, 60, 90, 66},   // never beyond +6
        {40, 0xB1, 7, 100, 7},    // controllers stay as they are
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << int(step.Status) << " " << std::dec << int(step.Note));
        key.Set(step.Key);
        uint8_t note = step.Note;
        key.Map(step.Status, note, step.Velocity);
        EXPECT_EQ(note, step.Sent);
    }
    EXPECT_EQ(key.Semitones(), 6);
    key.Forget();
    uint8_t note = 60;
    key.Map(0x81, note, 0);
    EXPECT_EQ(note, 60) << "after all notes were switched off nothing is remembered";
}

TEST(LiveKey, ThePlayerSendsTheSongInTheEveningsKeyAndLeavesNoNoteHanging)
{
    // A note every beat (480 ticks at 120 per minute: 500 ms), each held for half a beat.
    TTrackBytes track;
    for (int beat = 0; beat < 8; ++beat)
        track.Event(beat == 0 ? 0 : 240, {0x90, 60, 100}).Event(240, {0x80, 60, 0});
    TPlayerRig rig(SmfFile(0, 480, {track.End(0).Chunk()}));
    rig.Player.Play();
    rig.RunUntil(10'000 + 100);      // the first note sounds
    rig.Player.SetLiveKey(3);         // pressed while it sounds
    rig.RunUntil(10'000 + 1100);     // its note-off and the next note
    for (int change = 0; change < 20; ++change) {
        rig.Player.SetLiveKey(change % 2 == 0 ? -2 : 5);
        rig.RunUntil(rig.Clock.NowMs() + 130);
    }
    rig.RunUntil(10'000 + 8000);  // to the song's end: every note-off of the song is sent
    ASSERT_FALSE(rig.Player.Playing);
    int onNotes[128] = {};
    std::vector<std::pair<int, int>> sent;  // (status kind, note)
    for (const std::vector<uint8_t>& bytes : rig.Bytes()) {
        if (bytes.size() < 3 || (bytes[0] & 0xF0) < 0x80 || (bytes[0] & 0xF0) > 0x90)
            continue;
        const bool on = (bytes[0] & 0xF0) == 0x90 && bytes[2] > 0;
        onNotes[bytes[1]] += on ? 1 : -1;
        sent.emplace_back(on ? 1 : 0, bytes[1]);
    }
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], std::make_pair(1, 60));
    EXPECT_EQ(sent[1], std::make_pair(0, 60)) << "the sounding note ends untransposed";
    EXPECT_EQ(sent[2], std::make_pair(1, 63)) << "the next note is in the new key";
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(onNotes[note], 0) << "note " << note << " hangs";
}

}  // namespace kantiro::test
