/*
 * Tests the lyric text tools and the plain-text loader against small songs built with
 * MakeSongWithLines. The tool tests compare the stamped lines each tool returns, where a stamp is
 * the bar.beat.tick position ahead of the text. One test then hands such a result to
 * TDocument::EndStampedEdit and reads the song back. The loader tests write a file, load it into a
 * TDocument, and save and reload it, or check that a failed load keeps the old lines.
 */
#include "common/fake_prompt.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "lyrics/formats/lyrics_text_file.h"
#include "lyrics/text_editing.h"
#include "lyrics/text_tools.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// With 480 ticks a beat, as the stamps below show, 960 is 001.03.000 and 1440 is 001.04.000; 108
// and 200 stay in the first beat.
const TLines kSong = {{108, "Titel"}, {200, "Interpret"}, {960, "C    G"}, {1440, "Ja, so geht's! (2x)"}};

}  // namespace

TEST(TextTools, ChordLinesRemovedLeavesTheOthersStamped)
{
    TSong song;
    MakeSongWithLines(song, kSong);
    // The "C    G" line at 960 is the only one dropped, and each kept line still carries the stamp
    // of its own position.
    EXPECT_EQ(ChordLinesRemoved(song, TSettings()),
              (QStringList{"001.01.108 Titel", "001.01.200 Interpret", "001.04.000 Ja, so geht's! (2x)"}));
}

TEST(TextTools, PunctuationAndEmptyChordLinesUseTheirCharacterSets)
{
    TSong song;
    MakeSongWithLines(song, kSong);
    // The comma and the parentheses go, but the apostrophe stays.
    EXPECT_EQ(PunctuationRemoved(song, TSettings()).last(), QStringLiteral("001.04.000 Ja so geht's 2x"));
    // Each "*" lands four ticks ahead of a line: 960 - 4 = 956 shows as 001.02.476, and 1440 - 4 =
    // 1436 as 001.03.476.
    EXPECT_EQ(EmptyChordLinesInserted(song, TSettings(), true),
              (QStringList{"001.01.108 Titel", "001.01.200 Interpret", "001.02.476 *", "001.03.000 C    G",
                           "001.03.476 *", "001.04.000 Ja, so geht's 2x"}));
    // With false the first "*" goes four ticks ahead of the first line: 108 - 4 = 104.
    EXPECT_EQ(EmptyChordLinesInserted(song, TSettings(), false).first(), QStringLiteral("001.01.104 *"));
}

TEST(TextTools, EndingTheStampedEditTakesTheToolsResultOver)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, kSong);
    TFakePrompt prompt;
    // EndStampedEdit reads the stamps back into song positions, so 001.02.476 becomes tick 956.
    ASSERT_TRUE(document.EndStampedEdit(EmptyChordLinesInserted(song, TSettings(), true), prompt).Ended);
    EXPECT_EQ(LinesOf(song), (TLines{{108, "Titel"}, {200, "Interpret"}, {956, "*"}, {960, "C    G"}, {1436, "*"},
                                     {1440, "Ja, so geht's 2x"}}));
}

TEST(LyricsTextFile, LoadParksTheLinesAndSavingLoadsBackTheSame)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("lied.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is a leading blank line, an indented heading, a tab, an inner blank line, a 0x92 byte
    // and trailing blank lines, all with CRLF endings.
    file.write("\r\n  Strophe 1:\r\nAm\tG\r\n\r\nIch geh\x92 nach Haus\r\nEnde\r\n\r\n");
    file.close();
    TDocument document;
    TSong& song = document.Song;
    // A song of length 10000 gives the loader a span at its end to put the new lines in.
    MakeSongWithLines(song, {{108, "alt"}}, 10000);
    TFakePrompt prompt;
    ASSERT_TRUE(document.LoadTextFile(source, prompt).Loaded);
    // The first line keeps the old first position 108, and the rest sit 8 ticks apart up to 9992,
    // eight short of 10000. Leading and trailing blank lines are dropped and the inner one is kept
    // as "". The tab pads "Am" to eight columns, and 0x92 is read as an apostrophe.
    const TLines expected{{108, "Strophe 1:"}, {9968, "Am      G"}, {9976, ""}, {9984, "Ich geh' nach Haus"}, {9992, "Ende"}};
    EXPECT_EQ(LinesOf(song), expected);
    EXPECT_EQ(song.LyricsArrayCopy.size(), 5u);

    const QString saved = dir.filePath(QStringLiteral("gespeichert.txt"));
    SaveLyricsText(song, saved);
    TDocument againDocument;
    TSong& again = againDocument.Song;
    MakeSongWithLines(again, {}, 10000);
    ASSERT_TRUE(againDocument.LoadTextFile(saved, prompt).Loaded);
    EXPECT_EQ(LinesOf(again), expected);
}

TEST(LyricsTextFile, EmptyOrMissingFileLeavesTheSong)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("leer.txt"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file of nothing but spaces and line ends counts as empty.
    file.write("  \r\n\r\n");
    file.close();
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{108, "alt"}});
    TFakePrompt prompt;
    const TTextLoad result = document.LoadTextFile(empty, prompt);
    EXPECT_FALSE(result.Loaded);
    EXPECT_EQ(result.Message, QStringLiteral("Die Datei \"") + empty + QStringLiteral("\"\rist leer - Vorgang wird abgebrochen!"));
    // A missing file is also refused, and the old "alt" line checked below survives both calls.
    EXPECT_FALSE(document.LoadTextFile(dir.filePath(QStringLiteral("fehlt.txt")), prompt).Loaded);
    EXPECT_EQ(LinesOf(song), (TLines{{108, "alt"}}));
}
