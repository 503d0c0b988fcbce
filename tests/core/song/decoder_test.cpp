/*
 * Feeds hand-built Standard MIDI File bytes through DecodeMidiBytes and checks the resulting
 * TSong: its track lists, tempo, metre, key and lyrics tables, the messages of malformed input and
 * the removal of earlier prompter data. Files come from the TTrackBytes and SmfFile builders, so
 * any byte offset a test edits can be counted from their layout: 14 header bytes, then 8 chunk
 * header bytes, then the events. Each test decodes into a fresh TSong. DecodeError wraps the
 * decode for tests that expect failure, and ClearMidiMemory is checked last, on an empty and on a
 * filled song.
 */
#include "midi_builder.h"
#include "song_test_support.h"

#include "song/midi_error.h"
#include "song/prompter_signature.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Returns the text of the EMidiError the decode throws, or an empty string when the bytes decode,
// so a table of cases can compare one value; other exception types pass through to the test.
QString DecodeError(const std::string& bytes, const TSettings& settings = TSettings())
{
    TSong song;
    try {
        DecodeMidiBytes(song, bytes, settings);
    } catch (const EMidiError& error) {
        return error.Message();
    }
    return QString();
}

// Wraps one track chunk, with its real length, in a header declaring one track, using format 0 and
// 480 ticks per quarter unless a test asks otherwise.
std::string OneTrackFile(const TTrackBytes& track, int format = 0, int division = 480)
{
    return SmfFile(format, division, {track.Chunk()});
}

// The prompter signature on one channel and controller, as an earlier run writes it.
TTrackBytes& AddSignature(TTrackBytes& track, int channel, int controller, int spacing = 4)
{
    // 0xB0 is the controller-change status; the low four bits pick the channel, 0 to 15.
    const int status = 0xB0 | channel;
    track.Event(spacing, {status, controller, kZeiloHeaderStart});
    // Each identification character goes out as one controller value, spacing ticks after the one
    // before it.
    for (char c : kZeiloIdentification)
        track.Event(spacing, {status, controller, c});
    return track.Event(spacing, {status, controller, kZeiloHeaderIdentEnd});
}

}  // namespace

TEST(Decoder, SmallestFileGivesThreeTracksWithHeadNameAndEnd)
{
    const std::string file = OneTrackFile(TTrackBytes().End());
    // 14 header bytes, 8 chunk header bytes and the end event's delta, FF, 2F and zero length make
    // 26.
    ASSERT_EQ(file.size(), 26u);
    TSong song;
    DecodeMidiBytes(song, file, TSettings());
    // Even a file with one chunk gives three tracks: the file's track, then the Lyrics and Zeiloe
    // tracks that follow it.
    ASSERT_EQ(song.TrackCount(), 3);
    EXPECT_EQ(song.MaxSongPosition, 0);
    EXPECT_EQ(EventsOf(song.MidiTrack[0]).size(), 1u);
    EXPECT_TRUE(song.MidiTrack[0].TrkFirstEvent->IsMeta(kMetaHead));
    // The head meta event of track 0 holds one zero byte.
    EXPECT_EQ(song.MidiTrack[0].TrkFirstEvent->Meta, std::string(1, '\0'));
    for (int t : {1, 2}) {
        const auto events = EventsOf(song.MidiTrack[static_cast<size_t>(t)]);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]->Meta, t == 1 ? "Lyrics" : "Zeiloe");
        EXPECT_TRUE(events[1]->IsEndOfTrack());
        EXPECT_EQ(events[1]->Position, 0);
    }
}

TEST(Decoder, MalformedFilesFailWithTheirMessage)
{
    // The base file every corruption starts from: a note-on at delta 0 (four bytes) and an end
    // event with delta 10 (four bytes), 34 bytes in all.
    const std::string valid = OneTrackFile(TTrackBytes().Event(0, {0x90, 60, 100}).End(10));
    std::string badHeaderTag = valid;
    // Index 1 is the T of MThd.
    badHeaderTag[1] = 'X';
    std::string badHeaderLength = valid;
    // Index 7 is the low byte of the header length, which must read 6.
    badHeaderLength[7] = 7;
    std::string badTrackTag = valid;
    // Index 15 is the T of MTrk, which starts at index 14.
    badTrackTag[15] = 'X';
    std::string bigFormat = valid;
    // Index 8 is the high byte of the format word, so the format reads 256.
    bigFormat[8] = 1;
    // The cases cover the header checks, bytes that cannot start an event, counts or chunk lengths
    // that run past the data, and values a meta event cannot hold. The 23-byte file ends one byte
    // into the track body. The position case adds nine deltas of 0x0FFFFFFF to 2,415,919,095,
    // above the largest signed 32-bit value 2,147,483,647. The five-byte count has four
    // continuation bytes before its last one, while the four-byte system-exclusive count is read
    // as a count but asks for far more bytes than the file holds.
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"23 bytes", valid.substr(0, 23), "Fehler in der Mididatei: Datei zu kurz!"},
        {"header tag", badHeaderTag, "Fehler im MidiDateiHeader - 1!"},
        {"header length", badHeaderLength, "Fehler im MidiDateiHeader - 2!"},
        {"track tag", badTrackTag, "Fehler im TrackHeader - 1!"},
        {"format above 255", bigFormat, "Fehler im MidiDateiHeader: Das Dateiformat ist größer als 255!"},
        {"data byte without status", OneTrackFile(TTrackBytes().Event(0, {60, 100}).End()), "Fehler in der MidiDatei!"},
        {"status F4", OneTrackFile(TTrackBytes().Event(0, {0xF4}).End()), "Fehler in der MidiDatei!"},
        {"end of track with data", OneTrackFile(TTrackBytes().Meta(0, 0x2F, "x")), "Fehler in der MidiDatei!"},
        {"truncated chunk", valid.substr(0, valid.size() - 2),
         "Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!"},
        {"chunk length past the end", SmfFile(0, 480, {TTrackBytes().End().Chunk(4000)}),
         "Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!"},
        {"more tracks than chunks", SmfFile(1, 480, {TTrackBytes().End().Chunk()}, 60000),
         "Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!"},
        {"five-byte count", OneTrackFile(TTrackBytes().Raw(std::string("\x00\xF0\xFF\xFF\xFF\xFF\x7F", 7)).End()),
         "Fehler in der MidiDatei: Ungültige Längenangabe!"},
        {"huge system-exclusive count", OneTrackFile(TTrackBytes().Raw(std::string("\x00\xF0\xFF\xFF\xFF\x7F", 6)).End()),
         "Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!"},
        {"position past 32 bits",
         OneTrackFile(TTrackBytes().Event(0x0FFFFFFF, {0x90, 1, 1}).Event(0x0FFFFFFF, {1, 1})
                          .Event(0x0FFFFFFF, {1, 1}).Event(0x0FFFFFFF, {1, 1}).Event(0x0FFFFFFF, {1, 1})
                          .Event(0x0FFFFFFF, {1, 1}).Event(0x0FFFFFFF, {1, 1}).Event(0x0FFFFFFF, {1, 1})
                          .Event(0x0FFFFFFF, {1, 1}).End()),
         "Fehler in der MidiDatei: Die Position eines Ereignisses ist zu groß!"},
        {"tempo too fast", OneTrackFile(TTrackBytes().Meta(0, 0x51, std::string("\x00\x00\x01", 3)).End()),
         "Fehler in der MidiDatei: Ungültiges Tempo!"},
        {"metre exponent 8", OneTrackFile(TTrackBytes().Meta(0, 0x58, std::string("\x04\x08\x18\x08", 4)).End()),
         "Fehler in der MidiDatei: Ungültige Taktart!"},
        {"key signature of one byte", OneTrackFile(TTrackBytes().Meta(0, 0x59, std::string("\x01", 1)).End()),
         "Fehler in der MidiDatei: Ungültige Tonart!"},
    };
    // Each case names itself in the failure output, so one failing row does not hide the others.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeError(c.bytes), QString::fromUtf8(c.message)) << c.name;
}

TEST(Decoder, FirstDataByteAbove127NamesTheFilePosition)
{
    const std::string file = OneTrackFile(TTrackBytes().Event(0, {0x90, 200, 100}).End());
    // Header 14 + chunk header 8 + delta 1 + three bytes: the read position after the event is 26.
    EXPECT_EQ(DecodeError(file), QString::fromUtf8("Fehler im Midifile bei Position: 26\rWert1 = 200\r"
                                                   "Es dürfte nicht größer als 127 sein!"));
}

TEST(Decoder, SecondDataBytesAbove127AreRepaired)
{
    TSettings settings;
    // With running mode off, a note-off keeps its own status, so the second event can still be
    // checked as 0x80.
    settings.SaveWithRunningMode = false;
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(TTrackBytes().Event(0, {0x90, 60, 200}).Event(10, {0x80, 60, 200}).End()),
                    settings);
    const auto events = EventsOf(song.MidiTrack[0]);
    // A note-on velocity above 127 is clamped to 127, while the note-off velocity is set to 64 in
    // both its current and its original value.
    EXPECT_EQ(events[0]->Value[1], 127);
    EXPECT_EQ(events[1]->Command, 0x80);
    EXPECT_EQ(events[1]->Value[1], 64);
    EXPECT_EQ(events[1]->ValueOrg[1], 64);
    // The note-on, not the note-off, becomes the track's first note.
    EXPECT_EQ(song.MidiTrack[0].TrkFirstNote, events[0]);
}

TEST(Decoder, NoteOffBecomesNoteOnWithVelocityZeroWhenSavingWithRunningStatus)
{
    TSong song;
    // Default settings turn the note-off on channel 3 into a note-on on the same channel with
    // velocity 0.
    DecodeMidiBytes(song, OneTrackFile(TTrackBytes().Event(0, {0x83, 60, 64}).End()), TSettings());
    const PtrMidiEvent e = EventsOf(song.MidiTrack[0])[0];
    EXPECT_EQ(e->Command, 0x93);
    EXPECT_EQ(e->Value[0], 60);
    EXPECT_EQ(e->Value[1], 0);
    // A velocity-0 note-on does not count as a track's first note.
    EXPECT_EQ(song.MidiTrack[0].TrkFirstNote, nullptr);
}

TEST(Decoder, RunningStatusAfterMetaEventDependsOnPrevCommandMode)
{
    // The third event has no status byte and follows a meta event, so it needs the running status
    // of the note-on before that meta event.
    const std::string file =
        OneTrackFile(TTrackBytes().Event(0, {0x90, 60, 100}).Meta(0, 0x01, "x").Event(5, {62, 100}).End());
    TSettings strict;
    strict.PrevCommandMode = 0;
    // Mode 0 rejects running status across a meta event; the default settings carry 0x90 over it.
    EXPECT_EQ(DecodeError(file, strict), QStringLiteral("Fehler in der MidiDatei!"));
    TSong song;
    DecodeMidiBytes(song, file, TSettings());
    const auto events = EventsOf(song.MidiTrack[0]);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2]->Command, 0x90);
    EXPECT_EQ(events[2]->Value[0], 62);
    // Delta 5 after events at tick 0 puts the note at tick 5.
    EXPECT_EQ(events[2]->Position, 5);
}

TEST(Decoder, KeptAndDroppedMetaEventsAndCounters)
{
    TTrackBytes track;
    track.Meta(0, 0x03, "Piano")            // kept, not counted
        .Meta(0, 0x20, std::string(1, '\0'))  // channel prefix: dropped
        .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))  // kept, counted
        .Meta(0, 0x59, std::string("\xFF\x00", 2))      // kept, counted
        .Meta(0, 0x7F, "seq")                           // kept, not counted
        .Meta(0, 0x06, "")                              // empty marker: dropped
        .Event(0, {0xF0, 3, 0x7E, 0x09, 0xF7})          // system exclusive, counted
        .Event(0, {0xF7, 1, 0x00})                      // escape: not stored
        .End();
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(track), TSettings());
    std::vector<int> kinds;
    for (PtrMidiEvent e : EventsOf(song.MidiTrack[0]))
        kinds.push_back(e->Command == kCommandMeta ? e->MType : e->Command);
    // The dropped channel prefix, the dropped empty marker and the unstored escape leave six
    // events, with the end event last.
    EXPECT_EQ(kinds, (std::vector<int>{0x03, 0x51, 0x59, 0x7F, 0xF0, 0x2F}));
    EXPECT_EQ(song.MidiTrack[0].TrkEventCounter, 1 + 3 + 1);  // head, three counted, end
    ASSERT_EQ(song.KeySignArray[0].Elements, 1);
    EXPECT_EQ(song.KeySignArray[0].ValArray[0].SF, 255);  // one flat
    EXPECT_EQ(song.KeySignArray[0].ValArray[0].MI, 0);
    const PtrMidiEvent sysex = EventsOf(song.MidiTrack[0])[4];
    // The system-exclusive event keeps the bytes after its count byte, keeps the count itself in
    // DLength and has no meta type.
    EXPECT_EQ(sysex->Meta, std::string("\x7E\x09\xF7", 3));
    EXPECT_EQ(sysex->DLength, 3);
    EXPECT_EQ(sysex->MType, -1);
}

TEST(Decoder, TempoAndMetreEntriesOfTrackZero)
{
    struct Case {
        std::string bytes;
        int tempoLongInt;
        int tempo;
    } cases[] = {
        {std::string("\x00\x00\x00", 3), 500000, 120},
        {std::string("\x07\xA1\x20", 3), 500000, 120},
        {std::string("\x09\x27\xC0", 3), 600000, 100},
    };
    // An all-zero tempo is read as the default, the same 500000 the explicit entry gives.
    // 60,000,000 divided by the microseconds per quarter gives 120, and 100 for 600000. The metre
    // bytes 6 and 3 mean 6 over 2 to the power 3, that is 6/8.
    for (const Case& c : cases) {
        TSong song;
        DecodeMidiBytes(song, OneTrackFile(TTrackBytes().Meta(0, 0x51, c.bytes).Meta(0, 0x58, std::string("\x06\x03\x18\x08", 4)).End()),
                        TSettings());
        EXPECT_EQ(song.TempoArray[0].TempoLongInt, c.tempoLongInt);
        EXPECT_EQ(song.TempoArray[0].Tempo, c.tempo);
        EXPECT_EQ(song.TempoArray[0].OriginalTempoLongint, c.tempoLongInt);
        EXPECT_EQ(song.TempoArrayElements, 2);
        // The tempo list holds the one entry and, after it, a second entry whose position the test
        // expects to be -1.
        EXPECT_EQ(song.TempoArray[1].SongPosition, -1);
        EXPECT_EQ(song.TimeSignArray[0].Numerator, 6);
        EXPECT_EQ(song.TimeSignArray[0].Denominator, 8);
    }
}

TEST(Decoder, TempoEventsOfOtherTracksEnterTheTempoListAndStayInTheirTrack)
{
    TSong song;
    DecodeMidiBytes(song,
                    SmfFile(1, 480, {TTrackBytes().End().Chunk(),
                                     TTrackBytes().Meta(10, 0x51, std::string("\x09\x27\xC0", 3)).End().Chunk()}),
                    TSettings());
    // The tempo at delta 10 in track 1 enters the song's tempo list at tick 10, and its event also
    // stays in track 1.
    EXPECT_EQ(song.TempoArray[0].SongPosition, 10);
    EXPECT_EQ(song.TempoArray[0].Tempo, 100);
    EXPECT_TRUE(EventsOf(song.MidiTrack[1])[0]->IsMeta(kMetaTempo));
}

TEST(Decoder, LyricsMoveIntoTheLyricsTrack)
{
    TTrackBytes track;
    // The empty lyric at tick 15 is dropped, leaving two.
    track.Lyric(0, "Hel").Lyric(10, "lo\r").Lyric(5, "").End();
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(track), TSettings());
    EXPECT_EQ(song.LyricsArrayElements, 2);
    // A last lyric that is more than a lone line break gets one 4 ticks after it.
    EXPECT_EQ(LyricEventsOf(song),
              (std::vector<std::pair<int32_t, std::string>>{{0, "Hel"}, {10, "lo\r"}, {14, "\r"}}));
    // Head, two lyrics, the added line break and the end event.
    EXPECT_EQ(song.LyricsTrack().TrkEventCounter, 1 + 2 + 1 + 1);
    // With only one track, that track is not marked as holding old lyrics.
    EXPECT_FALSE(song.MidiTrack[0].TrkOldLyrics);
}

TEST(Decoder, ClosingLineBreakFollowsTheLastLyricOnlyWhenThereAreTwo)
{
    TSong one;
    // A single lyric gets no closing line break.
    DecodeMidiBytes(one, OneTrackFile(TTrackBytes().Lyric(100, "a").End(50)), TSettings());
    EXPECT_EQ(LyricEventsOf(one).size(), 1u);

    TSong two;
    DecodeMidiBytes(two, OneTrackFile(TTrackBytes().Lyric(100, "b").Lyric(20, "a").End(50)), TSettings());
    const auto lyrics = LyricEventsOf(two);
    ASSERT_EQ(lyrics.size(), 3u);
    // Lyrics at ticks 100 and 120; the closing break lands 4 ticks after the last one, at 124.
    EXPECT_EQ(lyrics[2], std::make_pair(124, std::string("\r")));
}

TEST(Decoder, TrackWithMostLyricsOfAFormatOneFileIsMarked)
{
    // Each lyric comes 10 ticks after the previous one, so the tracks differ only in how many they
    // hold.
    auto lyricTrack = [](int count) {
        TTrackBytes track;
        for (int i = 0; i < count; ++i)
            track.Lyric(10, "la ");
        return track.End().Chunk();
    };
    TSong song;
    DecodeMidiBytes(song, SmfFile(1, 480, {TTrackBytes().End().Chunk(), lyricTrack(2), lyricTrack(10), lyricTrack(10)}),
                    TSettings());
    // 2 + 10 + 10 lyrics reach the lyrics table.
    EXPECT_EQ(song.LyricsArrayElements, 22);
    EXPECT_FALSE(song.MidiTrack[1].TrkOldLyrics);
    // Of the two tracks with ten lyrics each, the earlier one, track 2, is marked.
    EXPECT_TRUE(song.MidiTrack[2].TrkOldLyrics);
    EXPECT_FALSE(song.MidiTrack[3].TrkOldLyrics);
    EXPECT_EQ(song.MidiTrack[2].TrkLyricsCounter, 10);
}

TEST(Decoder, ChunkLengthNotEndOfTrackEndsTheTrack)
{
    TTrackBytes track;
    // The chunk holds an end event at 0, a note-on at 10, another end event at 15 and a note-off
    // at 20; decoding runs to the chunk length, not just to the first end event.
    track.End().Event(10, {0x90, 60, 100}).End(5).Event(5, {0x80, 60, 0});
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(track), TSettings());
    const auto events = EventsOf(song.MidiTrack[0]);
    ASSERT_EQ(events.size(), 3u);
    // The end events inside the chunk are dropped, and one end event is placed at tick 20, the
    // position of the last event.
    EXPECT_EQ(song.MaxSongPosition, 20);
    EXPECT_EQ(events[2]->Position, 20);
    EXPECT_TRUE(events[2]->IsEndOfTrack());
}

TEST(Decoder, BassProgramsMarkTheirChannel)
{
    TSong song;
    // Program 33 on channel 3 and program 40 on channel 5 mark their channels; program 41 on
    // channel 4 does not.
    DecodeMidiBytes(song, OneTrackFile(TTrackBytes().Event(0, {0xC3, 33}).Event(0, {0xC4, 41}).Event(0, {0xC5, 40}).End()),
                    TSettings());
    std::array<bool, 16> expected{};
    expected[3] = expected[5] = true;
    EXPECT_EQ(song.BassOnChannel, expected);
}

TEST(Decoder, OldPrompterDataIsFoundAndRemoved)
{
    TTrackBytes zeilo;
    // The notes of key 36 on channel 15, and the controller value after the signature, are
    // prompter data; controller 7 and note 60 are not.
    zeilo.Meta(0, 0x03, "Zeiloe").Event(3, {0x9F, 36, 3}).Event(3, {0x9F, 36, 0});
    zeilo.Event(0, {0xB0, 7, 100});                // another controller between the values
    AddSignature(zeilo, 15, 98);
    zeilo.Event(4, {0xBF, 98, 22}).Event(4, {0xBF, 7, 90}).Event(4, {0x9F, 60, 100}).End();
    TSong song;
    DecodeMidiBytes(song, SmfFile(1, 480, {TTrackBytes().End().Chunk(), zeilo.Chunk()}), TSettings());
    // The signature is found in track 1, on channel 15 and controller 98.
    EXPECT_EQ(song.ZeiloReadControllerTrack, 1);
    EXPECT_EQ(song.ZeiloReadCmdController, 98);
    EXPECT_EQ(song.ZeiloReadMidiChannel, 15);
    EXPECT_TRUE(song.MidiTrack[1].TrkOldZeiloe);
    std::vector<std::pair<int, int>> left;
    for (PtrMidiEvent e : EventsOf(song.MidiTrack[1]))
        left.emplace_back(e->Command, e->Command == kCommandMeta ? e->MType : e->Value[0]);
    // Only the Zeiloe name, both controller 7 events, note 60 and the end event remain.
    EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{0xFF, 0x03}, {0xB0, 7}, {0xBF, 7}, {0x9F, 60}, {0xFF, 0x2F}}));
    // With the prompter notes removed, note 60 becomes the track's first note.
    EXPECT_EQ(song.MidiTrack[1].TrkFirstNote->Value[0], 60);
}

TEST(Decoder, SignatureOnOtherChannelOrControllerIsIgnored)
{
    TTrackBytes track;
    track.Event(0, {0xB2, 98, kZeiloHeaderStart});
    for (size_t i = 0; i < kZeiloIdentification.size(); ++i)
        track.Event(1, {i == 5 ? 0xB3 : 0xB2, 98, kZeiloIdentification[i]});
    track.Event(1, {0xB2, 98, kZeiloHeaderIdentEnd}).End();
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(track, 1), TSettings());
    EXPECT_EQ(song.ZeiloReadControllerTrack, -1);
}

TEST(Decoder, RemoteControlHeaderKeepsThePrompterData)
{
    TTrackBytes track;
    // Bank select MSB and LSB and a program change, all on channel 15, come ahead of the
    // signature.
    track.Event(0, {0xBF, 0, 77}).Event(0, {0xBF, 32, 1}).Event(0, {0xCF, 5});
    AddSignature(track, 15, 98).End();
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(track, 1), TSettings());
    EXPECT_EQ(song.ZeiloReadControllerTrack, 0);
    // Every event stays: the three header events, the signature's events and the end event.
    EXPECT_EQ(EventsOf(song.MidiTrack[0]).size(), 3u + 15u + 1u);
}

TEST(Decoder, LaterValue24ControllerDoesNotRedirectTheCleanUp)
{
    TTrackBytes prompter;
    AddSignature(prompter, 15, 98).End();
    TTrackBytes other;
    other.Event(0, {0xB0, 7, 24}).Event(0, {0xB0, 7, 24}).End();  // volume 24 on channel 1
    TSong song;
    DecodeMidiBytes(song, SmfFile(1, 480, {prompter.Chunk(), other.Chunk()}), TSettings());
    // The channel and controller come from the signature in track 0, not from track 1's volume
    // events with value 24.
    EXPECT_EQ(song.ZeiloReadMidiChannel, 15);
    EXPECT_EQ(song.ZeiloReadCmdController, 98);
    EXPECT_EQ(EventsOf(song.MidiTrack[0]).size(), 1u);      // prompter data gone
    EXPECT_EQ(EventsOf(song.MidiTrack[1]).size(), 3u);      // volume kept
}

TEST(Decoder, ClearMidiMemoryFreesEveryListAndMayRunTwice)
{
    TSong empty;
    // Clearing a song that was never filled must not fail.
    ClearMidiMemory(empty);
    TSong song;
    DecodeMidiBytes(song, OneTrackFile(TTrackBytes().Event(0, {0x90, 60, 1}).Lyric(1, "a").End()), TSettings());
    ClearMidiMemory(song);
    // The second clear finds lists that are already empty.
    ClearMidiMemory(song);
    for (const TMyTrack& track : song.MidiTrack) {
        EXPECT_EQ(track.TrkFirstEvent, nullptr);
        EXPECT_EQ(track.TrkLastEvent, nullptr);
        EXPECT_EQ(track.TrkEventCounter, 0);
    }
}
