#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/readers/reader_fixtures.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

QString Read(const std::string& bytes)
{
    return ReadPlainText(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

TEST(PlainTextReader, DecodesByTheByteOrderMark)
{
    const QString text = QStringLiteral("Grüße ’");
    EXPECT_EQ(Read("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x99"), text);
    EXPECT_EQ(Read(std::string("\xFF\xFEG\0r\0\xFC\0\xDF\0e\0 \0\x19\x20", 16)), text);
    EXPECT_EQ(Read(std::string("\xFE\xFF\0G\0r\0\xFC\0\xDF\0e\0 \x20\x19", 16)), text);
}

TEST(PlainTextReader, ReadsTextWithoutMarkAsUtf8WhenItIsValidElseAsWindows1252)
{
    EXPECT_EQ(Read("Gr\xFC\xDF" "e \x92\x80"), QStringLiteral("Grüße ’€"));
    // Editors of today write UTF-8 without a mark: each umlaut stays one character.
    EXPECT_EQ(Read("M\xC3\xBCllerknecht \xC5\x82"), QStringLiteral("Müllerknecht ł"));
    // One byte that UTF-8 cannot have, and the whole text is Windows-1252.
    EXPECT_EQ(Read("\xC3\xBC \xFC"), QStringLiteral("Ã¼ ü"));
    EXPECT_EQ(Read(""), QString());
}

TEST(PlainTextReader, KeepsWhatFollowsTheMark)
{
    // A second mark is text (a zero-width no-break space), not another encoding switch.
    EXPECT_EQ(Read("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), QStringLiteral("\uFEFFa"));
    // A cut-off UTF-16 unit is not dropped silently.
    EXPECT_EQ(Read(std::string("\xFF\xFE" "a\0b", 5)), QStringLiteral("a\uFFFD"));
}

TEST(PlainTextReader, EveryEncodingOfTheSongGivesTheSameText)
{
    const std::optional<QByteArray> source = LyricsFixture(QStringLiteral("lied.source-utf8.txt"));
    if (!source)
        GTEST_SKIP() << "lyrics fixtures not present";
    const QString expected = QString::fromUtf8(*source);
    for (const char* file : {"lied-utf8-bom.txt", "lied-utf16le.txt", "lied-utf16be.txt", "lied-cp1252.txt"}) {
        const std::optional<QByteArray> bytes = LyricsFixture(QString::fromLatin1(file));
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(ReadPlainText(*bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), expected) << file;
    }
}

}  // namespace
