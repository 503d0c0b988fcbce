/*
 * Tests DKE files: ParseDke, import into a TDocument and export. The parser joins timed syllables
 * into lines at the ***_NL_*** marker, and the import turns each line's millisecond time into a
 * song position through the tempo map. Import also clears the transposition and may ask whether to
 * switch the chord spelling; the export test reads its own output back.
 */
#include "common/fake_prompt.h"
#include "common/test_files.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "lyrics/formats/dke_file.h"
#include "lyrics/chords/transposition.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Flattens the parse result to time and text pairs so expected lines can be written inline.
std::vector<std::pair<int32_t, QString>> Parsed(const char* text)
{
    std::vector<std::pair<int32_t, QString>> lines;
    for (const TDkeLine& line : ParseDke(QString::fromUtf8(text)).Lines)
        lines.emplace_back(line.Time, line.Text);
    return lines;
}

QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    return WriteTestFile(dir, QStringLiteral("lied.dke"), bytes);
}

}  // namespace

TEST(DkeParse, SyllablesLineEndsAndHyphens)
{
    // "Hal-" loses its hyphen and joins "lo ", while a lone "-" and "Wort--" are kept, giving one
    // line at the first syllable's time, 1000. The second marker makes an empty line at 3000. The
    // 99:00:000 line is left out, but parsing goes on: the bare-LF lines join "kurz", and the last
    // line ends without a marker.
    EXPECT_EQ(Parsed("00:01:000 Hal-\r\n"
                     "00:01:250 lo \r\n"
                     "00:01:500 -\r\n"
                     "00:01:750  Wort--\r\n"
                     "00:02:000 ***_NL_***\r\n"
                     "00:03:000 ***_NL_***\r\n"
                     "00:04:000 kurz\r\n"
                     "00:05:000\r\n"            // too short: ignored
                     "99:00:000 Ende der Datei\r\n"
                     "00:06:000 letz\n"
                     "00:06:200 te"),
              (std::vector<std::pair<int32_t, QString>>{{1000, "Hallo - Wort--"}, {3000, ""}, {4000, "kurzletzte"}}));
}

TEST(DkeParse, TimeThatIsNoNumberStopsTheImport)
{
    // One bad time drops the lines already read as well and sets the error text.
    const TDkeParse parsed = ParseDke(QStringLiteral("00:01:000 a\n0x:02:000 b\n"));
    EXPECT_TRUE(parsed.Lines.empty());
    EXPECT_EQ(parsed.Error, QStringLiteral("'0x' ist kein gültiger Integerwert"));
}

TEST(DkeImport, TimesBecomePositionsThroughTheTempoMap)
{
    QTemporaryDir dir;
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{108, "alt"}}, 20000);
    TFakePrompt prompt;
    document.Transposition.Amount = 3;
    document.Transposition.Sharp = true;
    // 1.5 s lands at tick 1440, stamp 001.04.000, in this song. The lines keep file order even
    // though the second is earlier.
    const TDkeImport result = document.ImportDKEFile(
        WriteFile(dir, "00:01:500 Erste \r\n00:01:500 ***_NL_***\r\n00:00:000 Zweite\r\n"), prompt);
    ASSERT_TRUE(result.Imported) << result.Message.toStdString();
    EXPECT_EQ(document.Transposition.Amount, 0);
    EXPECT_FALSE(document.Transposition.Sharp);
    EXPECT_EQ(LinesOf(song), (TLines{{1440, "Erste "}, {0, "Zweite"}}));
    EXPECT_EQ(song.LyricsArray[0].MTC, QStringLiteral("001.04.000"));
    EXPECT_EQ(song.LyricsArrayCopy.size(), 2u);
    EXPECT_TRUE(prompt.Questions.isEmpty());
}

TEST(DkeImport, EmptyFileLeavesTheSongAsItWas)
{
    QTemporaryDir dir;
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{108, "alt"}});
    TFakePrompt prompt;
    document.Transposition.Amount = 3;
    // With no lyric lines found, nothing is imported, so the transposition and the old line stay.
    const TDkeImport result = document.ImportDKEFile(WriteFile(dir, "99:00:000 nichts\r\n"), prompt);
    EXPECT_EQ(document.Transposition.Amount, 3);
    EXPECT_FALSE(result.Imported);
    EXPECT_EQ(result.Message, QStringLiteral("Keine Lyrics zum Import gefunden ..."));
    EXPECT_EQ(LinesOf(song), (TLines{{108, "alt"}}));
}

// A file spelled the other way from the setting raises one question, and a true answer switches
// the setting. English Bb under the English setting asks nothing.
TEST(DkeImport, ChordSpellingQuestions)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray file;
        bool german;
        bool answer;
        bool germanAfter;
        qsizetype questions;
    } cases[] = {
        {"00:01:000 H   E7\r\n", false, true, true, 1},
        {"00:01:000 H   E7\r\n", false, false, false, 1},
        {"00:01:000 Am  Bb F\r\n", true, true, false, 1},
        {"00:01:000 Am  Bb F\r\n", false, true, false, 0},  // English already: nothing to ask
    };
    for (const Case& c : cases) {
        TDocument document;
        TSong& song = document.Song;
        MakeSongWithLines(song, {{108, "alt"}});
        document.Settings.UseGermanChordNames = c.german;
        TFakePrompt prompt(c.answer);
        ASSERT_TRUE(document.ImportDKEFile(WriteFile(dir, c.file), prompt).Imported);
        EXPECT_EQ(document.Settings.UseGermanChordNames, c.germanAfter) << c.file.toStdString();
        EXPECT_EQ(prompt.Questions.size(), c.questions) << c.file.toStdString();
    }
}

TEST(DkeExport, ReadingTheExportBackGivesTheSameLines)
{
    QTemporaryDir dir;
    TDocument document;
    TSong& song = document.Song;
    // The lines include a chord line, a hyphenated syllable, an empty line, trailing spaces and a
    // lone "-", so each parse rule gets a round trip.
    MakeSongWithLines(song, {{108, "Am   G"}, {1000, "Lie-"}, {1500, ""}, {2000, "der  "}, {3333, "-"}}, 20000, 960);
    const QString path = dir.filePath(QStringLiteral("out.dke"));
    ExportDKEFile(song, path);
    const TLines before = LinesOf(song);
    TFakePrompt prompt;
    ASSERT_TRUE(document.ImportDKEFile(path, prompt).Imported);
    const TLines after = LinesOf(song);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].second, before[i].second);
        // Converting ticks to milliseconds and back may move a line by one tick.
        EXPECT_LE(std::abs(after[i].first - before[i].first), 1) << i;
    }
}
