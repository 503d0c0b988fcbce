/*
 * Tests LRC parsing, LRC import into a song and LRC export from it. ParseLrc turns text into timed
 * lines sorted by time, or it gives an error that names the first bad time.
 * TDocument::ImportLrcFile places the parsed times at song positions and reports lines past the
 * song's end through the prompt. On any failure it leaves the song untouched. LrcText and
 * ExportLrcFile write the song's lines with their times, and one test checks that importing an
 * export gives back the same texts within ten milliseconds.
 */
#include "common/fake_prompt.h"
#include "common/test_files.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "lyrics/formats/lrc_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

using TTimedTexts = std::vector<std::pair<int32_t, QString>>;

// Reduces a parse to (milliseconds, text) pairs, so each case can be compared with a single
// EXPECT_EQ.
TTimedTexts Parsed(const char* text)
{
    TTimedTexts lines;
    for (const TLrcLine& line : ParseLrc(QString::fromUtf8(text)).Lines)
        lines.emplace_back(line.Time, line.Text);
    return lines;
}

}  // namespace

TEST(LrcParse, TimesTagsAndWordTimes)
{
    struct TCase {
        const char* What;
        const char* Text;
        TTimedTexts Lines;
    };
    // Times are in milliseconds: ".5" is 500 and ".345" is 345. A colon before the fraction reads
    // like a dot, so "[00:08:50]" gives 8500. Results come out ordered by time and keep file order
    // for equal times, so "b" stays before "c" at 5000.
    const TCase cases[] = {
        {"hundredths", "[00:12.34]Hallo", {{12340, "Hallo"}}},
        {"tenths, thousandths, none, colon", "[01:02.5]a\n[1:02.345]b\n[00:07]c\n[00:08:50]d",
         {{7000, "c"}, {8500, "d"}, {62345, "b"}, {62500, "a"}}},
        {"tag lines and untagged lines are skipped", "[ar:Künstler]\n[ti:Titel]\n[offset:+100]\n[length: 03:20]\nText\n\n", {}},
        {"one text at several times", "[00:20.00][00:10.00]Refrain", {{10000, "Refrain"}, {20000, "Refrain"}}},
        {"word times go", "[00:01.00]<00:01.00>Hal<00:01.50>lo <b>", {{1000, "Hallo <b>"}}},
        {"brackets after the time are text", "[00:02.00][Chorus] la\n[00:02.50][2. Strophe]", {{2000, "[Chorus] la"}, {2500, "[2. Strophe]"}}},
        {"blanks after the time stay", "[00:03.00]   G    D  \r\n", {{3000, "   G    D  "}}},
        {"times going backwards are sorted", "[00:05.00]b\n[00:01.00]a\n[00:05.00]c", {{1000, "a"}, {5000, "b"}, {5000, "c"}}},
        {"empty line", "[00:04.00]", {{4000, ""}}},
        {"tabs and control characters", "[00:06.00]a\tb\x01" "c\xC2\xB4", {{6000, "a bc'"}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Parsed(c.Text), c.Lines) << c.What;
}

TEST(LrcParse, BrokenTimeStopsWithItsLine)
{
    // Each text has a valid first line and a broken second one: a "6x" second, 61 seconds, a
    // missing closing bracket, a bare number, four fraction digits, and a leading blank before an
    // oversized minute. One bad time drops every line, not just its own.
    for (const char* text : {"[00:01.00]a\n[00:6x.00]b", "[00:01.00]a\n[00:61.00]b", "[00:01.00]a\n[00:02.00 b",
                             "[00:01.00]a\n[12]b", "[00:01.00]a\n[00:02.1234]b", "[00:01.00]a\n [99999:00.00]b"}) {
        const TLrcParse parsed = ParseLrc(QString::fromUtf8(text));
        EXPECT_TRUE(parsed.Lines.empty()) << text;
        EXPECT_TRUE(parsed.Error.contains(QStringLiteral("in Zeile 2 der LRC-Datei ist keine gültige Zeit"))) << text;
    }
    // A one-line file shows the full message, which names the stamp as written and its line
    // number.
    EXPECT_EQ(ParseLrc(QStringLiteral("[00:6x.00]b")).Error,
              QStringLiteral("Die Zeitangabe \"[00:6x.00]\" in Zeile 1 der LRC-Datei ist keine gültige Zeit (mm:ss.xx)."));
}

TEST(LrcImport, TimesBecomePositionsAndLinesPastTheSongGoToItsEnd)
{
    QTemporaryDir dir;
    TDocument document;
    TSong& song = document.Song;
    // At 960 ticks per second, 1.50 s maps to 1440 ticks and 2.00 s maps to 1920.
    MakeSongWithLines(song, {{500, "alt"}});  // 120 per minute, 480 ticks per beat, 5000 ticks long
    TFakePrompt prompt;
    TTransposeState& transposition = document.Transposition;
    transposition.Amount = 3;
    transposition.Sharp = true;
    // Two lines share 2.00 s, and the later one, "Dritte", lands four ticks after "Zweite", at
    // 1924. The empty lines at 0 s and 60 s are absent from the result. Only "Spät" is counted as
    // past the end, and it lands at 4992.
    const QString path = WriteTestFile(dir, QStringLiteral("lied.lrc"),
                                       "[ti:Lied]\n[00:00.00]\n[00:00.05]Fr\xC3\xBCh\n[00:01.50]Erste\n[00:02.00]Zweite\n"
                                       "[00:02.00]Dritte\n[01:00.00]Sp\xC3\xA4t\n[01:00.00]\n");
    ASSERT_TRUE(document.ImportLrcFile(path, prompt).Imported);
    EXPECT_EQ(LinesOf(song), (TLines{{108, QString::fromUtf8("Früh")}, {1440, "Erste"}, {1920, "Zweite"}, {1924, "Dritte"},
                                     {4992, QString::fromUtf8("Spät")}}));
    EXPECT_EQ(prompt.Messages,
              QStringList{"1 Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen jetzt an seinem Ende."});
    // The import resets the transposition, so Amount 3 and Sharp true both go back to their
    // defaults.
    EXPECT_EQ(song.LyricsArrayCopy.size(), 5u);
    EXPECT_EQ(transposition.Amount, 0);
    EXPECT_FALSE(transposition.Sharp);
    EXPECT_EQ(LyricEventsOf(song).size(), 10u);
}

TEST(LrcImport, FailedImportLeavesTheSongAsItWas)
{
    QTemporaryDir dir;
    struct TCase {
        QString Path;
        QString Message;
    };
    // The cases are an empty file, tags with only a blank timed line, binary bytes, a broken time
    // and a missing file. The missing file's message contains its path, so only the fixed part of
    // that message is checked.
    const TCase cases[] = {
        {WriteTestFile(dir, QStringLiteral("leer.lrc"), ""), QStringLiteral("Keine Lyrics zum Import gefunden ...")},
        {WriteTestFile(dir, QStringLiteral("tags.lrc"), "[ar:a]\n[00:01.00]  \n"), QStringLiteral("Keine Lyrics zum Import gefunden ...")},
        {WriteTestFile(dir, QStringLiteral("junk.lrc"), QByteArray("\x00\xFF\xFE[\x01\x89PNG\r\n\x1A", 12)),
         QStringLiteral("Keine Lyrics zum Import gefunden ...")},
        {WriteTestFile(dir, QStringLiteral("kaputt.lrc"), "[00:01.00]a\n[00:01.0x]b\n"),
         QStringLiteral("Die Zeitangabe \"[00:01.0x]\" in Zeile 2 der LRC-Datei ist keine gültige Zeit (mm:ss.xx).")},
        {dir.filePath(QStringLiteral("fehlt.lrc")), QString()},
    };
    for (const TCase& c : cases) {
        TDocument document;
        TSong& song = document.Song;
        MakeSongWithLines(song, {{500, "alt"}});
        const auto before = LyricEventsOf(song);
        TFakePrompt prompt;
        document.Transposition.Amount = 2;
        const TLrcImport result = document.ImportLrcFile(c.Path, prompt);
        EXPECT_FALSE(result.Imported) << c.Path.toStdString();
        if (c.Message.isEmpty())
            EXPECT_TRUE(result.Message.contains(QStringLiteral("kann nicht gelesen werden"))) << result.Message.toStdString();
        else
            EXPECT_EQ(result.Message, c.Message);
        // The song's lines, its lyric events and the transposition must all match their state
        // before the call, so the import has to check everything before it changes the document.
        EXPECT_EQ(LinesOf(song), (TLines{{500, "alt"}}));
        EXPECT_EQ(LyricEventsOf(song), before);
        EXPECT_EQ(document.Transposition.Amount, 2);
    }
}

TEST(LrcExport, ImportOfTheExportGivesTheLinesWithinTenMilliseconds)
{
    const QString corpus = SharedDir() + QStringLiteral("/corpus/");
    QStringList songs{QString::fromUtf8(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid")};
    // Corpus files are optional and only those present are added, so the test still runs with just
    // the bundled song.
    for (const char* file : {"dmp_twinkle.kar", "dmp_Negra_Sombra.kar", "jazz_test-karaoke-kar.mid", "dmp_haendel_hallelujah.mid"})
        if (QFileInfo::exists(corpus + QString::fromLatin1(file)))
            songs.append(corpus + QString::fromLatin1(file));
    QTemporaryDir dir;
    for (const QString& path : songs) {
        SCOPED_TRACE(path.toStdString());
        TDocument document;
        const TSong& song = document.Song;
        TFakePrompt prompt;
        ASSERT_TRUE(document.Open(path, prompt).Loaded);
        const TLines original = LinesOf(song);
        const QString lrc = dir.filePath(QStringLiteral("lied.lrc"));
        document.ExportLrcFile(lrc);
        ASSERT_TRUE(document.ImportLrcFile(lrc, prompt).Imported);
        const TLines back = LinesOf(song);
        ASSERT_EQ(back.size(), original.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].second, original[i].second) << "line " << i;
            // Times are compared through TimeOfPosition, so the tolerance is in milliseconds, not
            // in ticks.
            EXPECT_LE(std::abs(TimeOfPosition(song, back[i].first) - TimeOfPosition(song, original[i].first)), 10) << "line " << i;
        }
        // No line of an export may fall past the song end when it is imported again.
        EXPECT_TRUE(prompt.Messages.isEmpty());
    }
}

TEST(LrcExport, LinesWithTheirTimesTheOffsetAndNeverPastTheSong)
{
    TSong song;
    MakeSongWithLines(song, {{108, "Eins"}, {1440, QString::fromUtf8("Zwö")}, {4999, ""}});  // 4999: the last tick
    // 108 ticks is about 0.11 s at 960 ticks per second and 1440 ticks is 1.50 s. The blank line
    // at the last tick still gets its own stamp.
    EXPECT_EQ(LrcText(song), QString::fromUtf8("[00:00.11]Eins\r\n[00:01.50]Zwö\r\n[00:05.20]\r\n"));
    song.LyricsOffset = 500;  // the lyrics shown half a second earlier
    // Subtracting 0.5 s would put "Eins" below zero, so it is written as 00.00.
    EXPECT_EQ(LrcText(song), QString::fromUtf8("[00:00.00]Eins\r\n[00:01.00]Zwö\r\n[00:04.71]\r\n"));
    song.LyricsOffset = -1000;
    // A negative offset would push the last line to about 6.2 s, past the song, so it stays at the
    // song end, 05.20.
    EXPECT_TRUE(LrcText(song).endsWith(QStringLiteral("[00:05.20]\r\n")));
}
