/*
 * Tests the cleaning and importing of song text. CleanImportedText splits a text into lines,
 * strips control characters, expands tabs, maps stray quote characters to apostrophes and drops
 * outer blank lines. It returns the lines or a message, and ImportLyricsText does the same for a
 * file on disk. The parameterised cases check single lines, and the fixture test checks that every
 * format of one song imports to kLiedLines.
 */
#include "common/installed_language.h"
#include "lyrics/readers/reader_fixtures.h"
#include "lyrics/readers/text_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

const QString kDocPath = QStringLiteral("/songs/lied.doc");

// The message joins path and reason with a carriage return, as the expected messages below do.
QString EmptyFileMessage(const QString& path)
{
    return QStringLiteral("Die Datei \"") + path + QStringLiteral("\"\rist leer - Vorgang wird abgebrochen!");
}

QStringList Lines(std::initializer_list<const char*> utf8)
{
    QStringList lines;
    for (const char* line : utf8)
        lines.append(QString::fromUtf8(line));
    return lines;
}

struct TLineCase {
    const char* what;
    QString line;
    QString cleaned;
};

void PrintTo(const TLineCase& lineCase, std::ostream* out) { *out << lineCase.what; }

class TextImportLine : public testing::TestWithParam<TLineCase> {};

TEST_P(TextImportLine, IsCleaned)
{
    // The line under test sits between two others so that trimming outer blank lines cannot touch
    // it; index 1 is its cleaned form.
    const TTextImport result = CleanImportedText(QStringLiteral("Lied\n") + GetParam().line + QStringLiteral("\nEnde"), kDocPath);
    ASSERT_EQ(result.Lines.size(), 3);
    EXPECT_EQ(result.Lines[1].toStdString(), GetParam().cleaned.toStdString());
}

// Tabs advance to the column after the next multiple of eight. In "a\tb" the a fills column 1, so
// seven spaces bring b to column 9; after "1234567" a single space does. Leading white space and
// controls go before tabs are counted, and removed controls take up no column.
INSTANTIATE_TEST_SUITE_P(
    Import, TextImportLine,
    testing::Values(
        TLineCase{"tab to column 9", QStringLiteral("a\tb"), QStringLiteral("a       b")},
        TLineCase{"tab at column 8 is one space", QStringLiteral("1234567\tx"), QStringLiteral("1234567 x")},
        TLineCase{"tab stops counted on the trimmed line", QStringLiteral("\tAm\tG\tC"), QStringLiteral("Am      G       C")},
        TLineCase{"chord lines are left-aligned", QStringLiteral("  Am   G  "), QStringLiteral("Am   G")},
        TLineCase{"surrounding controls go", QStringLiteral("\x01\t C \x1F"), QStringLiteral("C")},
        TLineCase{"inner controls go, also in a row", QStringLiteral("a\x01\x02" "b"), QStringLiteral("ab")},
        TLineCase{"a removed control does not count as a column", QStringLiteral("a\x01\tb"), QStringLiteral("a       b")},
        TLineCase{"a space before trailing controls goes", QStringLiteral("x \x01\x01"), QStringLiteral("x")},
        TLineCase{"accents used as apostrophes", QString::fromUtf8("don`t don´t"), QStringLiteral("don't don't")},
        TLineCase{"typographic and C1 single quotes", QString::fromUtf8("‚a‘b’c\u0082\u0091\u0092"),
                  QStringLiteral("'a'b'c'''")},
        TLineCase{"other characters stay", QString::fromUtf8("Grüße\u00A0– “€” …"), QString::fromUtf8("Grüße\u00A0– “€” …")},
        TLineCase{"a line of tabs becomes empty", QStringLiteral("\t\t"), QString()}),
    [](const testing::TestParamInfo<TLineCase>& param) { return "Case" + std::to_string(param.index); });

TEST(TextImport, EveryLineBreakEndsALineAndOuterBlankLinesGo)
{
    // Leading blank lines go, and CR, LF and CR LF each end one line, so "\r\r" leaves one empty
    // line. After x, only the tab line remains, as an empty line; the blank line and the line
    // holding 0x1A do not appear.
    const TTextImport result = CleanImportedText(QStringLiteral("\r\n\n  \nStrophe\r\rx\r\n\t\n \n\x1A\n"), kDocPath);
    EXPECT_EQ(result.Lines, QStringList({QStringLiteral("Strophe"), QString(), QStringLiteral("x"), QString()}));
    EXPECT_TRUE(result.Message.isEmpty());
}

TEST(TextImport, EmptyTextsGiveTheMessage)
{
    // A null text, a lone line break and blank lines alone all count as empty.
    for (const QString& text : {QString(), QStringLiteral("\r\n"), QStringLiteral("  \r\n \n")}) {
        const TTextImport result = CleanImportedText(text, kDocPath);
        EXPECT_TRUE(result.Lines.isEmpty());
        EXPECT_EQ(result.Message, EmptyFileMessage(kDocPath));
    }
}

TEST(TextImport, TextsOfMoreLinesThanASongCarriesAreRefusedWhole)
{
    // Counted as lines end: CR LF, CR and LF each once; a break at the very end opens none.
    for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
        SCOPED_TRACE(end.toStdString());
        // kMostTextLines copies of "la" plus a break give exactly kMostTextLines lines, because
        // the final break opens none. One more "la" makes a line too many.
        const QString longest = QStringLiteral("la").append(end).repeated(kMostTextLines);
        EXPECT_EQ(CleanImportedText(longest, kDocPath).Lines.size(), kMostTextLines);
        const TTextImport refused = CleanImportedText(longest + QStringLiteral("la"), kDocPath);
        EXPECT_TRUE(refused.Lines.isEmpty());
        // Here the limit is written as 10.000, unlike the English message below.
        EXPECT_EQ(refused.Message, QStringLiteral("Die Datei \"/songs/lied.doc\"\rhat mehr als 10.000 Zeilen, so lang ist "
                                                  "kein Liedtext - Vorgang wird abgebrochen!"));
    }
}

TEST(TextImport, TheLimitIsWrittenAsTheProgramsLanguageGroupsNumbers)
{
    // With English installed, the same limit is grouped as 10,000.
    const TInstalledLanguage english(TUiLanguage::English);
    EXPECT_EQ(TooLongTextMessage(kDocPath),
              QStringLiteral("The file \"/songs/lied.doc\"\rhas more than 10,000 lines, no lyrics are "
                             "that long - operation cancelled!"));
}

TEST(TextImport, TextEndingInItsFirstLineStopsSilently)
{
    // The text ends inside its first line, so nothing is imported and no message is given either.
    const TTextImport result = CleanImportedText(QStringLiteral("Lied\x1A\r\n"), kDocPath);
    EXPECT_TRUE(result.Lines.isEmpty());
    EXPECT_TRUE(result.Message.isEmpty());
}

TEST(TextImport, TextFilesLoseTrailingControlsFirst)
{
    // A trailing tab line would stay (it is not blank) if the file's end were not trimmed.
    EXPECT_EQ(CleanImportedText(QStringLiteral("Lied\r\n\t\r\n"), QStringLiteral("a.TXT")).Lines,
              QStringList({QStringLiteral("Lied")}));
    // With another extension the tab line stays and becomes an empty last line.
    EXPECT_EQ(CleanImportedText(QStringLiteral("Lied\r\n\t\r\n"), kDocPath).Lines,
              QStringList({QStringLiteral("Lied"), QString()}));
    // After the trailing trim, a text file holding only a tab line is empty.
    EXPECT_EQ(CleanImportedText(QStringLiteral("\t\r\n"), QStringLiteral("a.txt")).Message,
              EmptyFileMessage(QStringLiteral("a.txt")));
}

// The song as typed, after cleaning: what every format of it must import to.
const QStringList kLiedLines = Lines({
    "Strophe:",
    "C          G           Am        F",
    "Der Mond steht still am Fluss, die Nacht ist klar,",
    "C            G          F    C",
    "wir singen leis', was einmal war.",
    "Am      G       C",
    "Ein Lied, das keiner mehr 'kennt,",
    "",
    "Refrain:",
    "F          G         C     Am",
    "Öl und Wasser, süß und schwer,",
    "F        G        C",
    "Grüße übers Meer – für 5 €!",
    "",
    "| C / / / | G - - - |",
    "Bridge:",
    "Dm7        G7/B      Cmaj7",
    "Straße, Brücke, große Stadt,",
    "don't stop, es wird schon spät…",
});

TEST(TextImport, EveryFormatOfTheSongImportsToTheSameLines)
{
    // lied.doc stands for the whole set of fixtures; when it is missing the test is skipped.
    if (!LyricsFixture(QStringLiteral("lied.doc")))
        GTEST_SKIP() << "lyrics fixtures not present";
    for (const char* file : {"lied-cp1252.txt", "lied-cr.txt", "lied-ctrlz.txt", "lied-utf8-bom.txt", "lied-utf16le.txt",
                             "lied-utf16be.txt", "lied.rtf", "lied.doc", "lied.docx", "lied.odt"}) {
        const TTextImport result = ImportLyricsText(LyricsFixturePath(QString::fromLatin1(file)));
        EXPECT_EQ(result.Lines, kLiedLines) << file;
        EXPECT_TRUE(result.Message.isEmpty()) << file;
    }

    const QStringList abendlied = ImportLyricsText(LyricsFixturePath(QStringLiteral("abendlied.doc"))).Lines;
    // The .doc result is checked on a few lines and then serves as the expected lines for the
    // other three formats.
    ASSERT_EQ(abendlied.size(), 14);
    EXPECT_EQ(abendlied[0], QStringLiteral("Abendlied"));
    EXPECT_EQ(abendlied[9], QStringLiteral("G       Am      F"));
    EXPECT_EQ(abendlied[10], QStringLiteral("La la la, 's ist schön,"));
    for (const char* file : {"abendlied.rtf", "abendlied.docx", "abendlied.odt"})
        EXPECT_EQ(ImportLyricsText(LyricsFixturePath(QString::fromLatin1(file))).Lines, abendlied) << file;
}

TEST(TextImport, FailuresOfTheFileAreReported)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };

    // Bytes that start like a zip but hold nothing give the DOCX damage message unchanged.
    const TTextImport damaged = ImportLyricsText(write(QStringLiteral("kaputt.docx"), "PK\x03\x04 nothing"));
    EXPECT_TRUE(damaged.Lines.isEmpty());
    EXPECT_EQ(damaged.Message, QStringLiteral("Die Datei ist beschädigt oder kein gültiges Word-Dokument."));

    // A file of another kind reads nothing, and so is empty.
    const QString other = write(QStringLiteral("lied.pdf"), "%PDF");
    EXPECT_EQ(ImportLyricsText(other).Message, EmptyFileMessage(other));
    const QString empty = write(QStringLiteral("leer.txt"), "");
    EXPECT_EQ(ImportLyricsText(empty).Message, EmptyFileMessage(empty));

    // A missing file yields neither lines nor a message, unlike the damaged one above.
    const TTextImport missing = ImportLyricsText(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(missing.Lines.isEmpty());
    EXPECT_TRUE(missing.Message.isEmpty());
}

}  // namespace
