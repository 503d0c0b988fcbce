/*
 * Tests the lyric-line entry point for transposition. FindChordLineTextPrefix picks the configured
 * keyword a line starts with. TransposeLyricLine then transposes whatever follows such a keyword.
 * A line without a keyword is transposed only when the whole of it is a chord line. The result is
 * nullopt when the line keeps what it showed, and the German chord name setting chooses the table.
 */
#include "lyrics/chords/lyric_line_transpose.h"

#include "lyrics/keyword_settings.h"

#include <gtest/gtest.h>

namespace kantiro {
namespace {

using test::WithChordLineTexts;

TEST(LyricLineTranspose, FindChordLineTextPrefixTakesLongestLeadingKeyword)
{
    // The list holds an empty entry, "Intro:" twice and "Intro" as a prefix of "Intro:", so both
    // the length rule and the tie rule are exercised.
    const TSettings settings = WithChordLineTexts({QString(), QStringLiteral("Intro"), QStringLiteral("Intro:"),
                                                   QStringLiteral("Solo:"), QStringLiteral("Intro:")});
    // Both "Intro:" entries match; index 2, the earlier one, wins over index 4.
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("Intro: C G"), settings), 2);  // first of the longest
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("Intro C G"), settings), 1);
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("Solo:"), settings), 3);
    // The keyword must start in the first column, and the case must match.
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral(" Intro: C"), settings), -1);
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("intro: C"), settings), -1);
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("C G"), settings), -1);  // the empty entry never matches
    // An entry of only a space does not match a line of spaces.
    EXPECT_EQ(FindChordLineTextPrefix(QStringLiteral("   "), WithChordLineTexts({QStringLiteral(" ")})), -1);
}

struct TLyricLineCase {
    const char* line;
    int h;
    bool sharp;
    const char* expected;  // nullptr: the line keeps what it showed
};

void ExpectLine(const TLyricLineCase& c, const TSettings& settings)
{
    // nullopt means the caller keeps the line as it was.
    const auto result = TransposeLyricLine(QString::fromUtf8(c.line), c.h, c.sharp, settings);
    if (c.expected) {
        ASSERT_TRUE(result.has_value()) << c.line;
        EXPECT_EQ(result->toStdString(), c.expected) << c.line;
    } else {
        EXPECT_FALSE(result.has_value()) << c.line;
    }
}

TEST(LyricLineTranspose, KeywordLinesTransposeTheRestWhateverItIs)
{
    // "Intro: C  G" is no extended chord line here: its first token is "Intro:".
    const TSettings settings = WithChordLineTexts({QStringLiteral("Intro"), QStringLiteral("*")});
    // After a keyword the rest is transposed even when it would not count as a chord line on its
    // own, but a token that is no chord still fails the line.
    const TLyricLineCase cases[] = {
        {"Intro: C  G", 2, false, "Intro: D  A   "},
        {"Intro C *x", 2, false, "Intro D *x   "},  // "*x" keeps the rest from being a chord line
        {"Intro", 2, false, nullptr},               // nothing after the keyword
        {"Intro: C xyz", 2, false, nullptr},
    };
    for (const auto& c : cases)
        ExpectLine(c, settings);
}

TEST(LyricLineTranspose, OtherLinesOnlyWhenExtendedChordLines)
{
    // Without a keyword only a full chord line is transposed; plain text, blanks and the empty
    // line are left as they are.
    const TLyricLineCase cases[] = {
        {"C  G", 2, false, "D  A   "},
        {"C", 1, true, "C#  "},
        {"C", 1, false, "Db  "},
        {"Hello world", 2, false, nullptr},
        {"   ", 2, false, nullptr},
        {"", 2, false, nullptr},
    };
    for (const auto& c : cases)
        ExpectLine(c, TSettings());
}

TEST(LyricLineTranspose, GermanSettingUsesGermanNames)
{
    TSettings german;
    german.UseGermanChordNames = true;
    // The same "H7 A" fails with the default English settings, because "H7" is not in the English
    // table.
    ExpectLine({"H7 A", 1, true, "C7 B   "}, german);
    ExpectLine({"Bb", 1, true, nullptr}, german);
    ExpectLine({"H7 A", 1, true, nullptr}, TSettings());
}

}  // namespace
}  // namespace kantiro
