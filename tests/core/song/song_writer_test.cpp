/*
 * Tests the song writer by decoding a Standard MIDI File built in memory, encoding the song in
 * format 0 or 1, and decoding that output again, so tracks are compared as decoded events rather
 * than as bytes. Describe turns a track into one text line per event, which keeps mismatches
 * readable. In these tests the first flag of the encoders' options switches running status on, and
 * the second gathers system-exclusive events into the first track. Saving is checked against the
 * encoded bytes and for the error raised when the folder is missing.
 */
#include "midi_builder.h"
#include "song_test_support.h"

#include "song/midi_error.h"
#include "song/song_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Every track's events after the head as readable text.
std::vector<std::string> Describe(const TMyTrack& track)
{
    std::vector<std::string> lines;
    for (PtrMidiEvent e : EventsOf(track)) {
        std::string line = std::to_string(e->Position) + " " + std::to_string(e->Command);
        // Channel events show their two data bytes, with 0 for an unused one as in "0 193 5 0";
        // other events show their meta type and bytes, and a system-exclusive event has type -1.
        if (e->DType == kDTypeChannel)
            line += " " + std::to_string(e->Value[0]) + " " + std::to_string(e->Value[1]);
        else
            line += " " + std::to_string(e->MType) + " " + e->Meta;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Chunk0(TSong& song) { return Describe(song.MidiTrack[0]); }

// Used for both decodes in a comparison, so both songs are read with the same settings.
TSettings NoRunningMode()
{
    TSettings settings;
    settings.SaveWithRunningMode = false;
    return settings;
}

// Three chunks at 96 ticks per quarter. End-of-track values are deltas, so the conductor ends at
// 400, the voice track ends at 106, and the last track ends at 40. In the voice track a note-off,
// a lyric and a system-exclusive event share tick 96.
const std::string kTwoTrackFile = SmfFile(
    1, 96,
    {TTrackBytes().Meta(0, 0x03, "Song").Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(400).Chunk(),
     TTrackBytes().Meta(0, 0x03, "Voice").Event(0, {0xC1, 5}).Event(0, {0x91, 60, 90}).Lyric(0, "Hal")
         .Event(96, {0x81, 60, 40}).Lyric(0, "lo\r").Event(0, {0xF0, 2, 0x01, 0xF7}).End(10).Chunk(),
     TTrackBytes().Event(10, {0x92, 40, 80}).Event(10, {0x82, 40, 0}).End(20).Chunk()});

}  // namespace

TEST(SongWriter, FormatOneRoundTripKeepsEveryTrackAndPutsLyricsBackWhereTheyWere)
{
    TSettings settings = NoRunningMode();
    TSong song;
    DecodeMidiBytes(song, kTwoTrackFile, settings);
    // TrkOldLyrics shows the lyrics went back into track 1, and re-encoding the re-read song must
    // give identical bytes.
    const std::string saved = EncodeFormat1(song, {false, false});
    TSong again;
    DecodeMidiBytes(again, saved, settings);
    ASSERT_EQ(again.NumberOfSourceTracks, 3);
    for (int t = 0; t < song.TrackCount(); ++t)
        EXPECT_EQ(Describe(again.MidiTrack[static_cast<size_t>(t)]), Describe(song.MidiTrack[static_cast<size_t>(t)])) << t;
    EXPECT_TRUE(again.MidiTrack[1].TrkOldLyrics);
    EXPECT_EQ(EncodeFormat1(again, {false, false}), saved);
}

TEST(SongWriter, LyricsWithoutAHomeTrackGetAChunkOfTheirOwnAndEmptyAddedTracksNone)
{
    TSong song;
    DecodeMidiBytes(song, SmfFile(0, 96, {TTrackBytes().Event(0, {0x90, 60, 1}).Lyric(0, "a").Lyric(5, "b").End(50).Chunk()}),
                    TSettings());
    TSong again;
    // With no track that held the lyrics, the writer adds a Lyrics chunk; saving the result again
    // must not add another one.
    DecodeMidiBytes(again, EncodeFormat1(song, {}), TSettings());
    // Conductor, channel 1, lyrics; no prompter chunk.
    ASSERT_EQ(again.NumberOfSourceTracks, 3);
    EXPECT_EQ(Describe(again.MidiTrack[2]).front(), "0 255 3 Lyrics");
    EXPECT_TRUE(again.MidiTrack[2].TrkOldLyrics);
    EXPECT_EQ(LyricEventsOf(again), LyricEventsOf(song));
    TSong third;
    DecodeMidiBytes(third, EncodeFormat1(again, {}), TSettings());
    EXPECT_EQ(third.NumberOfSourceTracks, 3);
}

TEST(SongWriter, FormatZeroMergesAllTracksInPositionOrder)
{
    TSettings settings = NoRunningMode();
    TSong song;
    DecodeMidiBytes(song, kTwoTrackFile, settings);
    TSong merged;
    DecodeMidiBytes(merged, EncodeFormat0(song, {false, false}), settings);
    ASSERT_EQ(merged.NumberOfSourceTracks, 1);
    // At equal ticks the conductor's events come first and each track keeps its own order. Lyrics
    // are missing here because the decoder holds them in the lyrics track, which is why they get
    // the separate check below.
    EXPECT_EQ(Chunk0(merged), (std::vector<std::string>{
                                  "0 255 3 Song", "0 255 81 \x07\xA1\x20", "0 255 3 Voice", "0 193 5 0",
                                  "0 145 60 90", "10 146 40 80", "20 130 40 0", "96 129 60 40",
                                  std::string("96 240 -1 \x01\xF7"), "400 255 47 "}));
    EXPECT_EQ(LyricEventsOf(merged), LyricEventsOf(song));
}

TEST(SongWriter, FormatOneOfAFormatZeroSongSplitsByChannel)
{
    TSettings settings = NoRunningMode();
    TSong song;
    DecodeMidiBytes(song,
                    SmfFile(0, 96, {TTrackBytes().Meta(0, 0x03, "All").Event(0, {0x95, 60, 1}).Event(0, {0x92, 62, 1})
                                        .Event(0, {0xF0, 1, 0xF7}).Event(5, {0x85, 60, 0}).End(5).Chunk()}),
                    settings);
    TSong split;
    DecodeMidiBytes(split, EncodeFormat1(song, {false, false}), settings);
    ASSERT_EQ(split.NumberOfSourceTracks, 3);
    // Status 0x92 goes before 0x95, and meta and system-exclusive events stay in the first chunk.
    // Each chunk ends at tick 10, the note-off at 5 plus the delta of 5.
    EXPECT_EQ(Describe(split.MidiTrack[0]), (std::vector<std::string>{"0 255 3 All", "0 240 -1 \xF7", "10 255 47 "}));
    EXPECT_EQ(Describe(split.MidiTrack[1]), (std::vector<std::string>{"0 146 62 1", "10 255 47 "}));
    EXPECT_EQ(Describe(split.MidiTrack[2]), (std::vector<std::string>{"0 149 60 1", "5 133 60 0", "10 255 47 "}));
}

TEST(SongWriter, RunningStatusLeavesOutRepeatedStatusBytesButNotAfterMetaEvents)
{
    TSong song;
    DecodeMidiBytes(song, SmfFile(0, 96, {TTrackBytes().Event(0, {0x90, 60, 1}).Event(0, {0x90, 62, 1})
                                              .Meta(0, 0x01, "t").Event(0, {0x90, 64, 1}).End().Chunk()}),
                    TSettings());
    const std::string with = EncodeFormat0(song, {true, false});
    const std::string without = EncodeFormat0(song, {false, false});
    // Offset 22 skips the 14-byte header and the chunk's type and length. The second note drops
    // its repeated 0x90, and the note after the meta event repeats it, so one byte is saved in
    // all.
    const std::string chunkWith = with.substr(22);
    EXPECT_EQ(chunkWith, std::string("\x00\x90\x3C\x01\x00\x3E\x01\x00\xFF\x01\x01t\x00\x90\x40\x01\x00\xFF\x2F\x00", 20));
    EXPECT_EQ(without.size(), with.size() + 1);
}

TEST(SongWriter, SystemExclusiveCanBeGatheredInTheFirstTrack)
{
    TSong song;
    DecodeMidiBytes(song, kTwoTrackFile, TSettings());
    TSong again;
    DecodeMidiBytes(again, EncodeFormat1(song, {true, true}), TSettings());
    // The voice track's system-exclusive event at 96 becomes the first track's third event.
    EXPECT_EQ(Describe(again.MidiTrack[0]).at(2), std::string("96 240 -1 \x01\xF7"));
    for (const std::string& line : Describe(again.MidiTrack[1]))
        EXPECT_EQ(line.find(" 240 "), std::string::npos);
}

TEST(SongWriter, SavingReplacesTheFileWholeOrReportsWhy)
{
    QTemporaryDir dir;
    TSong song;
    DecodeMidiBytes(song, kTwoTrackFile, TSettings());
    const QString target = dir.filePath(QStringLiteral("song.mid"));
    SaveToFileFormat1(song, target, {});
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), EncodeFormat1(song, {}));
    // No other file may remain in the folder once saving returns.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.mid")});

    try {
        // The folder does not exist, so saving must throw EMidiError naming the file and saying it
        // could not be saved.
        SaveToFileFormat0(song, dir.filePath(QStringLiteral("missing/song.mid")), {});
        FAIL() << "saving into a missing folder must fail";
    } catch (const EMidiError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Die Datei \""))) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("konnte nicht gespeichert werden"))) << error.what();
    }
}
