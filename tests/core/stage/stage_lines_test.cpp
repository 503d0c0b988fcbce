#include "common/fake_prompt.h"
#include "stage/stage_song_support.h"

#include "document/document.h"
#include "stage/stage_lines.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(StageLines, SungLinesCarryTheirChordsAndSectionHeadings)
{
    TSong song;
    MakeSongWithLines(song, StageSongText(), 12000);
    const AStageLines lines = BuildStageLines(song, TSettings());
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        int lyrics, chords;
        const char* sung;
        const char* chordLine;
        const char* heading;
        bool sectionStart;
        int32_t position;
    } expected[] = {
        {0, -1, "Alle meine Entchen", "", "", true, 108},
        {3, 2, "Alle meine Entchen", "G       D7", "Strophe:", true, 1920},
        {4, -1, "schwimmen auf dem See", "", "Strophe:", false, 3840},
        {8, 7, "Köpfchen in das Wasser", "C", "Refrain:", true, 5768},
        {-1, 9, "", "G   D7  G", "Refrain:", false, 7680},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].LyricsIndex, expected[i].lyrics);
        EXPECT_EQ(lines[i].ChordIndex, expected[i].chords);
        EXPECT_EQ(lines[i].Sung, QString::fromUtf8(expected[i].sung));
        EXPECT_EQ(lines[i].Chords, QString::fromUtf8(expected[i].chordLine));
        EXPECT_EQ(lines[i].Heading, QString::fromUtf8(expected[i].heading));
        EXPECT_EQ(lines[i].SectionStart, expected[i].sectionStart);
        EXPECT_EQ(lines[i].SongPosition, expected[i].position);
    }
    EXPECT_EQ(lines[1].Time, 2000);
    // Each chord keeps the column of the character it stands over.
    EXPECT_EQ(lines[1].Chords.indexOf(QStringLiteral("D7")), 8);
}

TEST(StageLines, CurrentAndNextLineCountInAndTimeToTheNextLine)
{
    TSong song;
    MakeSongWithLines(song, StageSongText(), 12000);
    const AStageLines lines = BuildStageLines(song, TSettings());
    // time, offset -> current, next, ms to next, count-in beats (0: none), main list row
    const struct {
        int32_t ms, offset;
        int current, next;
        int32_t msToNext;
        int countIn;
        int row;
    } cases[] = {
        {0, 0, -1, 0, 62, 4, 0},         // before the title: counting in to the first sung line
        {500, 0, 0, 1, 1450, 3, 0},      // the title shows; three beats and a bit to go
        {1949, 0, 0, 1, 1, 1, 2},        // the chord line's row, 50 ms early
        {1950, 0, 1, 2, 2000, 0, 3},     // the first sung line, 50 ms before its time
        {3000, 0, 1, 2, 950, 0, 3},
        {2500, 1500, 2, 3, 1958, 0, 4},  // an offset shows lines earlier
        {7000, 0, 3, 4, 950, 0, 8},
        {11000, 0, 4, -1, -1, 0, 9},     // after the last line nothing comes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        const TStagePosition at = StagePositionAt(song, lines, c.ms, c.offset);
        EXPECT_EQ(at.Current, c.current);
        EXPECT_EQ(at.Next, c.next);
        EXPECT_EQ(at.MsToNext, c.msToNext);
        EXPECT_EQ(at.CountIn, c.countIn > 0);
        EXPECT_EQ(at.CountInBeats, c.countIn);
        EXPECT_EQ(at.LyricsLine, c.row);
    }
    EXPECT_DOUBLE_EQ(StagePositionAt(song, lines, 3000, 0).BeatsToNext, 1.9 - 0.0);
}

namespace {

// A song whose melody ("Melody", one note a beat from `firstBeat` on) carries two lines: the first
// where opening puts it, the second at beat 6 right after it, without a blank line between.
void MakeSongWithMelody(TSong& song, int firstBeat)
{
    TTrackBytes melody;
    melody.Meta(0, 0x03, "Melody");
    uint32_t delta = static_cast<uint32_t>(firstBeat * 480);
    for (int beat = firstBeat; beat < 16; ++beat) {
        melody.Event(delta, {0x90, 60 + beat % 5, 100}).Event(480, {0x80, 60 + beat % 5, 0});
        delta = 0;
    }
    DecodeWithTimeMap(song, SmfFile(0, 480, {melody.End(480).Chunk()}));
    song.MidiFileLoaded = true;
    song.LyricsArray.clear();
    for (const auto& [position, text] : TLines{{108, "Hello my friend"}, {6 * 480, "how are you"}}) {
        TLyrics line;
        line.SongPosition = position;
        line.Text = text;
        song.LyricsArray.push_back(line);
    }
    song.LyricsArrayElements = 2;
}

}  // namespace

TEST(StageLines, TheCountInCountsToTheFirstLineTheMelodySings)
{
    // ms -> current, next, count-in beats (0: none); at 120 per minute a beat is 500 ms.
    struct TCase {
        const char* What;
        int FirstBeat;
        int32_t Ms;
        int Current, Next, CountIn;
    };
    const TCase cases[] = {
        {"sung first line, before it shows", 2, 0, -1, 0, 2},
        {"sung first line shows, its words come in a beat", 2, 500, 0, 1, 1},
        {"sung first line is sung", 2, 1000, 0, 1, 0},
        {"a title: the melody starts with the second line", 6, 500, 0, 1, 5},
        {"a title, the second line sung", 6, 3000, 1, -1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TSong song;
        MakeSongWithMelody(song, c.FirstBeat);
        const AStageLines lines = BuildStageLines(song, TSettings());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Title, c.FirstBeat == 6);
        const TStagePosition at = StagePositionAt(song, lines, c.Ms, 0);
        EXPECT_EQ(at.Current, c.Current);
        EXPECT_EQ(at.Next, c.Next);
        EXPECT_EQ(at.CountInBeats, c.CountIn);
        EXPECT_EQ(at.CountIn, c.CountIn > 0);
        // The main list shows the line the stage shows.
        if (c.Current >= 0) {
            EXPECT_EQ(at.LyricsLine, lines[static_cast<size_t>(c.Current)].LyricsIndex);
        }
    }
}

TEST(StageLines, SongsWithoutLyricsAndLinesOnOneTick)
{
    TSong empty;
    MakeSongWithLines(empty, {}, 4000);
    EXPECT_TRUE(BuildStageLines(empty, TSettings()).empty());
    const TStagePosition none = StagePositionAt(empty, {}, 1000, 0);
    EXPECT_EQ(none.Current, -1);
    EXPECT_EQ(none.Next, -1);
    EXPECT_FALSE(none.CountIn);

    TSong same;
    MakeSongWithLines(same, {{108, "eins"}, {1920, "zwei"}, {1920, "drei"}, {3840, "vier"}}, 6000);
    const AStageLines lines = BuildStageLines(same, TSettings());
    ASSERT_EQ(lines.size(), 4u);
    // Two lines on one tick: the later one is current, as in the main list.
    const TStagePosition at = StagePositionAt(same, lines, 2500, 0);
    EXPECT_EQ(at.Current, 2);
    EXPECT_EQ(at.LyricsLine, 2);
}

TEST(StageLines, FollowTheDocumentAfterATranspositionAndACapture)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, StageSongText(), 12000);
    TFakePrompt prompt;
    document.Transposition.Amount = 2;
    document.ApplyTransposition(prompt);
    AStageLines lines = BuildStageLines(song, document.Settings);
    EXPECT_EQ(lines[1].Chords, QStringLiteral("A       E7"));
    document.ApplyLyricsOffset(1000, prompt);
    lines = BuildStageLines(song, document.Settings);
    EXPECT_NEAR(lines[1].Time, 1000, 5);  // a second earlier, to the tick
}

TEST(StageLines, ChordsKeepTheColumnsOfTheirCharacters)
{
    const struct {
        const char* line;
        const char* chords;
    } cases[] = {
        {"G       D7", "G@0 D7@8"},
        {"   Am7/G  F#m", "Am7/G@3 F#m@10"},
        {"", ""},
        {"\tC", "C@1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QStringList found;
        for (const TLineChord& chord : ChordsOfLine(QString::fromUtf8(c.line)))
            found << QStringLiteral("%1@%2").arg(chord.Name).arg(chord.Column);
        EXPECT_EQ(found.join(u' '), QString::fromUtf8(c.chords));
    }
}
