/*
 * Tests the edits a document applies to a loaded song. It covers transposing notes and the key
 * signature, transposing only the chord text of the lyrics, changing the tempo in whole beats per
 * minute, and shifting the lyrics in time. Songs are built from raw SMF bytes with TTrackBytes and
 * SmfFile and decoded by DecodeWithTimeMap. The helpers Notes, KeySignature and TempoBytes read
 * the results back from the first track. The dialog and tempo tests go through TDocument, whose
 * Transposition state and PrevTempoDiff carry the current amount between the apply, accept and
 * cancel calls.
 */
#include "common/fake_prompt.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "lyrics/timing/lyrics_offset.h"
#include "lyrics/chords/transposition.h"
#include "song/midi_error.h"
#include "song/song_transpose.h"
#include "song/time/tempo_change.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Notes on channels 1-4, 10 and a bass channel 5, plus a key signature of D major.
void MakeBand(TSong& song)
{
    // The comment above calls channel 5 (index 4) the bass; it gets a program change and note 30,
    // while the other channels get note 60.
    TTrackBytes track;
    track.Meta(0, 0x59, std::string("\x02\x00", 2)).Event(0, {0xC4, 34});
    // Channel index 9 is the MIDI drum channel, which transposition leaves alone.
    for (int channel : {0, 1, 2, 3, 4, 9})
        track.Event(0, {0x90 | channel, channel == 4 ? 30 : 60, 100});
    // The note off of key 120 on channel index 0 is the high note that can go out of range; Notes
    // reads note offs too, so every expected vector ends with it.
    track.Event(0, {0x80, 120, 0}).End(1000);
    DecodeWithTimeMap(song, SmfFile(0, 480, {track.Chunk()}));
    song.MidiFileLoaded = true;
}

// Collects the key numbers of note-on and note-off events in track 0, in event order; for MakeBand
// that is 60, 60, 60, 60, 30, 60, 120.
std::vector<int> Notes(const TSong& song)
{
    std::vector<int> notes;
    for (PtrMidiEvent e : EventsOf(song.MidiTrack[0]))
        if (e->DType == kDTypeChannel && (e->Kind() == 0x90 || e->Kind() == 0x80))
            notes.push_back(e->Value[0]);
    return notes;
}

int KeySignature(const TSong& song)
{
    // The first key signature's sharps/flats byte, read unsigned, so one flat shows as 255.
    return static_cast<uint8_t>(song.KeySignArray[0].ValArray[0].MidiEvent->Meta[0]);
}

// Returns the payload of the first tempo meta in track 0, or an empty string when that track has
// none.
std::string TempoBytes(const TSong& song)
{
    for (PtrMidiEvent e : EventsOf(song.MidiTrack[0]))
        if (e->IsMeta(kMetaTempo))
            return e->Meta;
    return {};
}

}  // namespace

TEST(TransposeSong, PlainMovesEveryNoteButTheDrumsAndTheKey)
{
    TSong song;
    MakeBand(song);
    TransposeSong(song, 9, {false, 1});
    // channels 1-5, drums untouched, 120 + 9 is too high and goes an octave down
    EXPECT_EQ(Notes(song), (std::vector<int>{69, 69, 69, 69, 39, 60, 117}));
    EXPECT_EQ(KeySignature(song), 5);  // D major + 9 = B major, five sharps
}

TEST(TransposeSong, IntelligentFoldsEachChannelAndKeepsBassAbove28)
{
    TSong song;
    MakeBand(song);
    // Worked through the limits in the comment: channel index 0 gives 60 - 5 = 55, index 2 gives
    // 60 + 7 = 67, and the note off gives 120 - 5 = 115.
    TransposeSong(song, 7, {true, 1});
    // limits 6, 5 fold +7 to -5; limits 4, 3 keep +7; bass 30 + 7
    EXPECT_EQ(Notes(song), (std::vector<int>{55, 55, 67, 67, 37, 60, 115}));
    // The second call transposes the loaded notes by -4, not the already moved ones. That gives 60
    // - 4 = 56 on the first three channels, 60 + 8 = 68 on the fourth, and 30 - 4 = 26 raised to
    // 38.
    TransposeSong(song, -4, {true, 1});
    // channel 4 (limit 3) folds -4 to +8; bass 30 - 4 falls below 28 and goes an octave up
    EXPECT_EQ(Notes(song), (std::vector<int>{56, 56, 56, 68, 38, 60, 116}));
}

TEST(TransposeSong, RepeatedChangesStartFromTheLoadedNotes)
{
    TSong once, steps;
    MakeBand(once);
    MakeBand(steps);
    TransposeSong(once, -1, {false, 1});
    // Calls of 1, 2 and -1 in turn end at the loaded notes minus 1, the same as a single call with
    // -1, because each amount counts from the loaded song.
    for (int amount : {1, 2, -1})
        TransposeSong(steps, amount, {false, 1});
    EXPECT_EQ(Notes(steps), Notes(once));
    EXPECT_EQ(KeySignature(steps), KeySignature(once));
}

TEST(TransposeSong, NoteThatCannotBeMovedLeavesTheSongUnchanged)
{
    TSong song;
    DecodeWithTimeMap(song, SmfFile(0, 480, {TTrackBytes().Event(0, {0x90, 10, 1}).Event(0, {0x90, 127, 1}).End(10).Chunk()}));
    // 127 + 21 = 148 lies more than an octave above the top key, 127. The call throws, and even
    // note 10, which could move, must stay 10.
    EXPECT_THROW(TransposeSong(song, 12 + 9, {false, 1}), EMidiError);
    EXPECT_EQ(Notes(song), (std::vector<int>{10, 127}));
}

TEST(KeySignatureTransposition, DMajorUpThreeIsFMajor)
{
    TSong song;
    MakeBand(song);
    TransposeSong(song, 3, {false, 1});
    // D major (two sharps) up three semitones is F major, one flat, stored as the signed byte -1.
    EXPECT_EQ(KeySignature(song), 255);
}

TEST(TranspositionDialog, LyricsOnlyMovesTheChordsAndMakesThemTheNewText)
{
    TDocument document;
    TSong& song = document.Song;
    MakeBand(song);
    song.MaxSongPosition = 1000;
    // The first line holds only chord names, which LyricsOnly transposes; the second line is plain
    // text.
    MakeSongWithLines(song, {{108, "C     G"}, {400, "Text"}});
    TTransposeState& state = document.Transposition;
    state.Amount = 2;
    state.LyricsOnly = true;
    TFakePrompt prompt;
    // The chords C and G raised by 2 become D and A, both in the shown line and in the lyric
    // events.
    EXPECT_TRUE(document.ApplyTransposition(prompt));
    EXPECT_EQ(LinesOf(song)[0].second, QStringLiteral("D     A   "));
    EXPECT_EQ(LyricEventsOf(song)[0].second, "D     A   ");
    // Accepting a lyrics-only change returns false, resets Amount to 0 and makes the transposed
    // text the new LyricsArrayCopy.
    EXPECT_FALSE(document.AcceptTransposition(prompt));
    EXPECT_EQ(state.Amount, 0);
    EXPECT_EQ(song.LyricsArrayCopy[0].Text, QStringLiteral("D     A   "));
}

TEST(TranspositionDialog, CancelReturnsToTheUntransposedState)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{108, "Am  F"}});
    const std::vector<int> notes = Notes(song);
    const auto events = LyricEventsOf(song);
    document.Transposition.Amount = 4;
    TFakePrompt prompt;
    // Apply changes the lyric events; Cancel must restore both the events and the notes and reset
    // Amount.
    document.ApplyTransposition(prompt);
    EXPECT_NE(LyricEventsOf(song), events);
    document.CancelTransposition(prompt);
    EXPECT_EQ(document.Transposition.Amount, 0);
    EXPECT_EQ(LyricEventsOf(song), events);
    EXPECT_EQ(Notes(song), notes);
}

TEST(TranspositionDialog, IntelligentOkTellsThatTheTextIsFixedNow)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{108, "a"}});
    document.Transposition.Amount = 1;
    TFakePrompt prompt;
    // With Amount 1 and LyricsOnly off, accepting shows the notice once through the prompt,
    // returns true and keeps Amount.
    EXPECT_TRUE(document.AcceptTransposition(prompt));
    EXPECT_EQ(prompt.Messages, QStringList{IntelligentTranspositionNotice()});
    EXPECT_EQ(document.Transposition.Amount, 1);
}

TEST(TempoChange, WholeBeatsPerMinuteFromTheSongAsOpened)
{
    TDocument document;
    TSong& song = document.Song;
    DecodeWithTimeMap(song, SmfFile(0, 480, {TTrackBytes().Meta(0, 0x51, std::string("\x07\x6A\x8A", 3))  // 486026 us
                                                 .Event(960, {0x90, 60, 1}).End(960).Chunk()}));
    // A difference equal to the one applied before (0 at first) changes nothing and returns false.
    EXPECT_FALSE(document.ApplyTempoDifference(0));
    // 60,000,000 / 486026 is 123.4, kept as a whole 123. Then 123 + 5 = 128, and 60,000,000 / 128
    // = 468750 us.
    ASSERT_TRUE(document.ApplyTempoDifference(5));
    EXPECT_EQ(song.TempoArray[0].Tempo, 128);
    EXPECT_EQ(song.TempoArray[0].TempoLongInt, 468750);
    // Going back to difference 0 writes a whole 123 bpm, 60,000,000 / 123 = 487805 us, not the
    // file's 486026.
    ASSERT_TRUE(document.ApplyTempoDifference(0));
    EXPECT_EQ(song.TempoArray[0].TempoLongInt, 487805);
    EXPECT_EQ(song.TimeZoneArray[0].Tempo, 123);
    EXPECT_EQ(EventsOf(song.MidiTrack[0])[1]->TimePosition, 976);  // 960 ticks at 487805 us per quarter
}

TEST(TempoChange, TempoOutsideWhatATempoEventHoldsIsRefusedAndTheSongStaysUnchanged)
{
    // Three bytes of microseconds hold 4 beats per minute at the slowest; the list holds 16 bits.
    const struct {
        std::string bytes;
        int difference;
        const char* message;  // empty: accepted
        std::string written;
    } cases[] = {
        {std::string("\x16\xE3\x60", 3), -40, "Das Tempo kann nicht auf 0 Schläge pro Minute gesenkt werden!", {}},
        {std::string("\x16\xE3\x60", 3), -37, "Das Tempo kann nicht auf 3 Schläge pro Minute gesenkt werden!", {}},
        {std::string("\x16\xE3\x60", 3), -36, "", std::string("\xE4\xE1\xC0", 3)},  // 4 bpm = 15,000,000 us
        {std::string("\x00\x03\x94", 3), 40, "Das Tempo kann nicht auf 65542 Schläge pro Minute erhöht werden!", {}},
    };
    // The messages show the first file runs at 40 bpm. A change of -40 reaches 0 and -37 reaches
    // 3, both below the slowest 4, while -36 gives exactly 4. The last file runs at 65502 bpm, and
    // +40 would pass the 16-bit 65535.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difference);
        TDocument document;
        TSong& song = document.Song;
        DecodeWithTimeMap(song, SmfFile(0, 480, {TTrackBytes().Meta(0, 0x51, c.bytes).End(960).Chunk()}));
        const uint16_t tempoBefore = song.TempoArray[0].Tempo;
        if (*c.message) {
            try {
                document.ApplyTempoDifference(c.difference);
                ADD_FAILURE() << "accepted";
            } catch (const EMidiError& error) {
                EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            }
            // A refused change leaves no trace: PrevTempoDiff stays 0, and both the listed tempo
            // and the event bytes are as they were read.
            EXPECT_EQ(document.PrevTempoDiff, 0);
            EXPECT_EQ(song.TempoArray[0].Tempo, tempoBefore);
            EXPECT_EQ(TempoBytes(song), c.bytes);
        } else {
            ASSERT_TRUE(document.ApplyTempoDifference(c.difference));
            EXPECT_EQ(TempoBytes(song), c.written);
        }
    }

}

TEST(TempoChange, TempoEventsOfEveryTrackChangeAndASongWithoutAnyGetsOne)
{
    // The tempo lives in the second track, as format 1 files often have it.
    TDocument document;
    TSong& song = document.Song;
    const std::string notes = TTrackBytes().Event(0, {0x90, 60, 1}).Event(960, {0x80, 60, 0}).End().Chunk();
    // In this format 1 song the notes are in track 0 and the only tempo event is in track 1.
    DecodeWithTimeMap(song, SmfFile(1, 480, {notes, TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End().Chunk()}));
    ASSERT_EQ(song.TempoArray[0].Tempo, 120);
    // 120 + 10 = 130 bpm, and 60,000,000 / 130 = 461538 us, which is written into track 1's event.
    ASSERT_TRUE(document.ApplyTempoDifference(10));
    EXPECT_EQ(TempoBytes(song), "");  // the first track holds none, and gets none
    EXPECT_EQ(song.TempoArray[0].Tempo, 130);
    EXPECT_EQ(EventsOf(song.MidiTrack[1])[0]->Meta, std::string("\x07\x0A\xE2", 3));  // 461538 us
    // The note off at 960 ticks, two quarters, now falls at 2 × 461.538 ms = 923 ms.
    EXPECT_EQ(EventsOf(song.MidiTrack[0])[1]->TimePosition, 923);

    // Without any tempo event the song plays at 120: a change puts the new tempo at its start.
    TDocument plainDocument;
    TSong& plain = plainDocument.Song;
    DecodeWithTimeMap(plain, SmfFile(0, 480, {TTrackBytes().Event(960, {0x90, 60, 1}).End(960).Chunk()}));
    // With no tempo event, the change inserts one at the start of track 0, where TempoBytes found
    // nothing before.
    ASSERT_TRUE(plainDocument.ApplyTempoDifference(10));
    EXPECT_EQ(plain.TimeZoneArray[0].Tempo, 130);
    EXPECT_EQ(TempoBytes(plain), std::string("\x07\x0A\xE2", 3));
    EXPECT_EQ(EventsOf(plain.MidiTrack[0])[1]->TimePosition, 923);
    ASSERT_TRUE(plainDocument.ApplyTempoDifference(0));
    EXPECT_EQ(plain.TimeZoneArray[0].Tempo, 120);
}

TEST(TempoChange, FirstTempoAfterTheStartChangesItsOwnEntry)
{
    TDocument document;
    TSong& song = document.Song;
    // The only tempo event sits at tick 480, so TempoArray has one entry for the start of the song
    // and one for the event.
    DecodeWithTimeMap(song, SmfFile(0, 480, {TTrackBytes().Meta(480, 0x51, std::string("\x09\x27\xC0", 3)).End(960).Chunk()}));
    ASSERT_TRUE(document.ApplyTempoDifference(20));
    EXPECT_EQ(song.TempoArray[0].Tempo, 120);  // the start of the song, no event
    EXPECT_EQ(song.TempoArray[1].Tempo, 120);  // the event: 100 + 20
    // 500000 us is 60,000,000 / 120, the tempo both entries now share.
    EXPECT_EQ(song.TimeZoneArray[1].TempoLongInt, 500000);
}

TEST(LyricsOffset, LinesMoveByTimeAndKeepTheirOrder)
{
    TDocument document;
    TSong& song = document.Song;
    // The comment's times come to 25 ms per 24 ticks, so 9600 ticks are 10000 ms.
    MakeSongWithLines(song, {{288, "a"}, {384, "b"}, {9600, "c"}}, 20000);  // 300 ms, 400 ms, 10000 ms
    TFakePrompt prompt;
    document.ApplyLyricsOffset(500, prompt);
    // a and b fall to the start; a goes to 108 and b follows it where the rewritten events
    // put it, behind a's line break
    EXPECT_EQ(LinesOf(song), (TLines{{108, "a"}, {116, "b"}, {9120, "c"}}));
    EXPECT_EQ(LyricEventsOf(song)[2], std::make_pair(116, std::string("b")));
    EXPECT_EQ(song.LyricsArray[2].MTC, QStringLiteral("005.04.000"));
    const TLines before = LinesOf(song);
    // An offset of 0 leaves the already shifted lines where they are.
    document.ApplyLyricsOffset(0, prompt);
    EXPECT_EQ(LinesOf(song), before);
}
