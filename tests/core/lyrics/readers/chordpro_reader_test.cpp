/*
 * Tests the ChordPro reader. ChordProLines turns bracketed chords into a chord line above the sung
 * text and keeps title and comment directives as lines. ImportLyricsText reads such files in their
 * encoding, and LoadTextLines puts the result into a song, leaving the song unchanged when a file
 * yields no lines.
 */
#include "common/qstring_printer.h"
#include "common/test_files.h"
#include "lyrics/keyword_settings.h"
#include "lyrics/lyrics_song_support.h"

#include "lyrics/line_classes.h"
#include "lyrics/chords/lyric_line_transpose.h"
#include "lyrics/formats/lyrics_text_file.h"
#include "lyrics/readers/chordpro_reader.h"
#include "lyrics/readers/text_import.h"


#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

struct TChordProCase {
    const char* What;
    const char* Text;
    QStringList Lines;
};

}  // namespace

TEST(ChordPro, LinesDirectivesAndChords)
{
    // Each chord stands at the column of the character that follows it. When chords would touch,
    // one blank separates them and the text is widened to match, as "A lle" shows. A section start
    // adds one empty line, unless an empty line or nothing at all comes before it.
    const TChordProCase cases[] = {
        {"chords over the sung line", "[G]Alle meine [D7]Entchen", {"G          D7", "Alle meine Entchen"}},
        {"touching chords push the text apart", "[G]A[D7]lle [Em][Am]", {"G D7  Em Am", "A lle"}},
        {"chord after the last word", "Se[G]e [D7]", {"  G D7", "See"}},
        {"chords only", "[C]  [G] [D7]", {"C G D7"}},
        {"titles and comments", "{title: Entchen}\n{st:Kinderlied}\n{c: Refrain}\n{ci Leise}", {"Entchen", "Kinderlied", "Refrain", "Leise"}},
        {"section start: one empty line", "Eins\n{start_of_chorus}\nZwei\n\n{soc}\nDrei\n{end_of_chorus}\n{sov}",
         {"Eins", "", "Zwei", "", "Drei", ""}},
        {"nothing before a section start", "{start_of_verse}\nEins", {"Eins"}},
        {"dropped: other directives, # lines", "# Notiz\n{key: G}\n{x_custom: 1}\nEins", {"Eins"}},
        {"unbalanced brackets stay text", "Ja ]nein {c: x} [G und", {"Ja ]nein {c: x} [G und"}},
        {"brace without end is a directive", "{c: offen", {"offen"}},
        {"tabs and apostrophes as in text import", "\t[G]don\xC2\xB4t\tgo  ", {"G", "don't   go"}},
        {"empty brackets", "La [] la", {"La  la"}},
    };
    for (const TChordProCase& c : cases)
        EXPECT_EQ(ChordProLines(QString::fromUtf8(c.Text)), c.Lines) << c.What;
}

TEST(ChordPro, ImportMakesChordLinesThatTransposeInTheirColumns)
{
    QTemporaryDir dir;
    const QString path = WriteTestFile(dir, QStringLiteral("Lied.CHOPRO"),
                                   "\xEF\xBB\xBF{t: Entchen}\n\n{soc}\n[G]Alle meine [D7]Entchen\n[C]K\xC3\xB6pfchen\n{eoc}\n\n");
    // The byte-order mark goes and the blank line after the title stays. The section markers and
    // the trailing blank lines add no further lines.
    const TTextImport text = ImportLyricsText(path);
    EXPECT_EQ(text.Lines, (QStringList{"Entchen", "", "G          D7", "Alle meine Entchen", "C", QString::fromUtf8("Köpfchen")}));
    const TSettings settings;
    EXPECT_TRUE(IsChordLine(text.Lines[2], settings));
    EXPECT_FALSE(IsChordLine(text.Lines[3], settings));
    // Transposing up two semitones keeps each chord in its column: D7 at column 11, right after
    // "Alle meine ", becomes E7 at column 11.
    const std::optional<QString> transposed = TransposeLyricLine(text.Lines[2], 2, true, settings);
    ASSERT_TRUE(transposed.has_value());
    EXPECT_TRUE(transposed->startsWith(QStringLiteral("A ")));
    EXPECT_EQ(transposed->indexOf(QStringLiteral("E7")), 11);

    // Into the song: the lines become its lyrics; without a byte-order mark the bytes are Windows-1252.
    TSong song;
    MakeSongWithLines(song, {{500, "alt"}});
    // The old line "alt" is replaced by the file's chord line and text line.
    ASSERT_TRUE(LoadTextLines(song, WriteTestFile(dir, QStringLiteral("lied.cho"), "[Am]Sch\xF6n")).Loaded);
    EXPECT_EQ(LinesOf(song), (TLines{{108, "Am"}, {4992, QString::fromUtf8("Schön")}}));
}

TEST(ChordPro, ChordsAfterUmlautsStandOverTheirSyllableInEveryEncoding)
{
    // "G" stands at column 12 and "D" at column 13, the lengths of "Schwänzchen " and
    // "Müllerknecht " in characters. Every encoding therefore has to be decoded before the columns
    // are set.
    const QStringList expected{QStringLiteral("C           G"), QStringLiteral("Schwänzchen in die Höh"),
                               QStringLiteral("             D"), QStringLiteral("Müllerknecht ging")};
    const struct {
        const char* What;
        std::string Bytes;
    } files[] = {
        {"UTF-8", "[C]Schw\xC3\xA4nzchen [G]in die H\xC3\xB6h\nM\xC3\xBCllerknecht [D]ging\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF[C]Schw\xC3\xA4nzchen [G]in die H\xC3\xB6h\nM\xC3\xBCllerknecht [D]ging\n"},
        {"Windows-1252", "[C]Schw\xE4nzchen [G]in die H\xF6h\nM\xFCllerknecht [D]ging\n"},
    };
    QTemporaryDir dir;
    for (const auto& file : files) {
        const QString path = WriteTestFile(dir, QStringLiteral("lied.cho"), QByteArray::fromStdString(file.Bytes));
        EXPECT_EQ(ImportLyricsText(path).Lines, expected) << file.What;
    }
}

TEST(ChordPro, FilesWithoutLinesLeaveTheSongAsItWas)
{
    QTemporaryDir dir;
    TSong song;
    MakeSongWithLines(song, {{500, "alt"}});
    // One file has only directives and notes that give no lines, the other only control bytes.
    // Both must be refused with the empty-file message.
    for (const QByteArray& bytes : {QByteArray("{title:}\n# nur Notizen\n{end_of_chorus}\n"), QByteArray("\x00\x01\x02", 3)}) {
        const QString path = WriteTestFile(dir, QStringLiteral("leer.pro"), bytes);
        const TTextLoad load = LoadTextLines(song, path);
        EXPECT_FALSE(load.Loaded);
        EXPECT_TRUE(load.Message.contains(QStringLiteral("ist leer - Vorgang wird abgebrochen!")));
        EXPECT_EQ(LinesOf(song), (TLines{{500, "alt"}}));
    }
}
