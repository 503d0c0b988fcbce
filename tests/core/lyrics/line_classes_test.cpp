/*
 * Tests the lyrics line and token classifiers: blank lines, chord lines, extended chord lines that
 * also accept keywords from the settings, keyword search within a line, single chord tokens in
 * English and German spelling, and info lines. Each classifier reads the keyword lists and chord
 * naming from the TSettings it is given.
 */
#include "lyrics/line_classes.h"

#include "lyrics/keyword_settings.h"

#include <gtest/gtest.h>

namespace kantiro {
namespace {

using test::WithChordLineTexts;
using test::WithInfoTexts;

// Only spaces count as blank; a tab makes a line non-blank.
TEST(LineClasses, BlankLineIsEmptyOrSpacesOnly)
{
    EXPECT_TRUE(IsBlankLine(QString()));
    EXPECT_TRUE(IsBlankLine(QStringLiteral("    ")));
    EXPECT_FALSE(IsBlankLine(QStringLiteral("\t")));
    EXPECT_FALSE(IsBlankLine(QStringLiteral("  x ")));
}

struct TLineCase {
    const char* line;
    bool chordLine;
    bool extChordLine;
};

// With the built-in keywords "*", "Instrumental:", "Intro:", "Refrain:", "Solo:".
TEST(LineClasses, ChordLineAndExtendedChordLine)
{
    const TSettings settings;
    // A plain chord line takes only chord tokens separated by spaces, so a tab between them or any
    // word fails it. The extended test also accepts a first token that is a keyword, such as
    // "Intro:" or "*".
    const TLineCase cases[] = {
        {"", false, false},
        {"    ", false, false},
        {"C  G  Am  F", true, true},
        {"| C / / / | G - - - |", true, true},
        {"|:  :|", true, true},
        {"C G hello", false, false},
        {"hello C G", false, false},
        {"Am/C   D/F#  C6/9", true, true},
        {"C\tG", false, false},
        {"C:|", true, false},   // the colon stays with "C" unless it opens ":||"
        {"C:||", true, true},
        {"|: G :|| Am", true, true},
        {"Intro: C G Am F", false, true},
        {"* C", false, true},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(IsChordLine(line, settings), c.chordLine) << c.line;
        EXPECT_EQ(IsExtChordLine(line, settings), c.extChordLine) << c.line;
    }
}

TEST(LineClasses, ExtendedChordLineTakesWholeTokensAsKeywords)
{
    const QString intro = QStringLiteral("Intro: C G Am F");
    const TSettings withoutColon = WithChordLineTexts({QStringLiteral("Intro")});
    EXPECT_FALSE(IsExtChordLine(intro, withoutColon));  // its first token is "Intro:"
    EXPECT_TRUE(IsChordLineText(intro, withoutColon));

    // With "C:" as a keyword, the whole token "C:" matches, so "C:|" passes the extended test.
    const TSettings colonRepeat = WithChordLineTexts({QStringLiteral("C:")});
    EXPECT_TRUE(IsExtChordLine(QStringLiteral("C:|"), colonRepeat));

    // Only entries below the count take part.
    TSettings hidden = WithChordLineTexts({QStringLiteral("Solo:")});
    // Slot 1 is filled after the count was set to 1, so "Intro:" there is ignored by both tests.
    hidden.ChordLineTextArray[1] = QStringLiteral("Intro:");
    EXPECT_FALSE(IsExtChordLine(intro, hidden));
    EXPECT_FALSE(IsChordLineText(intro, hidden));
}

TEST(LineClasses, ChordLineTextFindsKeywordAnywhereCaseSensitive)
{
    // The empty entry is skipped, while " " is a keyword that any line with an inner blank
    // contains.
    const TSettings settings = WithChordLineTexts({QString(), QStringLiteral("Intro:"), QStringLiteral(" ")});
    EXPECT_TRUE(IsChordLineText(QStringLiteral("xx Intro:yy"), settings));
    EXPECT_TRUE(IsChordLineText(QStringLiteral("a b"), settings));  // the keyword " "
    EXPECT_FALSE(IsChordLineText(QStringLiteral("   "), settings));  // blank lines never
    EXPECT_FALSE(IsChordLineText(QStringLiteral("intro:"), settings));
    EXPECT_FALSE(IsChordLineText(QStringLiteral("Intro"), WithChordLineTexts({QString()})));  // empty entry
}

struct TTokenCase {
    const char16_t* token;
    bool english;
    bool german;
};

TEST(LineClasses, ChordTokenInEnglishAndGermanSpelling)
{
    // A part after the slash is judged together with the root letter, as the Am/7 and C6/9 rows
    // show. German spelling accepts H and rejects Bb and A#, while B passes in both spellings.
    const TTokenCase cases[] = {
        {u"Am/C", true, true},
        {u"Am/7", true, true},    // "A7" is a chord
        {u"C6/9", true, true},    // "C9" is a chord
        {u"C/", true, true},
        {u"/", true, true},
        {u"-", true, true},
        {u"C\u00B07", true, true},
        {u"C7/9/13", false, false},  // split at the first slash, "9/13" is nothing
        {u"C7/b9", false, false},
        {u"/E", false, false},
        {u"am", false, false},
        {u"", false, false},
        {u"--", false, false},
        {u"H7", false, true},
        {u"B", true, true},
        {u"Bb", true, false},
        {u"A#", true, false},
        {u"Am/H", false, true},
        {u"Am/Bb", true, false},
    };
    TSettings english;
    TSettings german;
    german.UseGermanChordNames = true;
    for (const auto& c : cases) {
        const QString token = QString::fromUtf16(c.token);
        EXPECT_EQ(IsChordToken(token, english), c.english) << token.toStdString();
        EXPECT_EQ(IsChordToken(token, german), c.german) << token.toStdString() << " (German)";
        // Without keywords the extended test is the same.
        EXPECT_EQ(IsExtChordToken(token, english), c.english) << token.toStdString();
    }
}

TEST(LineClasses, ExtChordTokenAcceptsExactKeywordsOutsideSlashTokens)
{
    // Keywords count only as whole tokens and only in the extended test. A keyword that contains a
    // slash is judged by the chord rules instead.
    const TSettings settings = WithChordLineTexts({QStringLiteral("Intro:"), QStringLiteral("x/y")});
    EXPECT_TRUE(IsExtChordToken(QStringLiteral("Intro:"), settings));
    EXPECT_FALSE(IsExtChordToken(QStringLiteral("Intro"), settings));
    EXPECT_FALSE(IsExtChordToken(QStringLiteral("Intro:2"), settings));
    EXPECT_FALSE(IsExtChordToken(QStringLiteral("x/y"), settings));  // slash tokens go by the table
    EXPECT_FALSE(IsChordToken(QStringLiteral("Intro:"), settings));
}

TEST(LineClasses, InfoLineMatchesWholeTrimmedLineIgnoringCase)
{
    // Lines are trimmed of spaces and compared ignoring case, including umlauts. The entries are
    // used exactly as stored.
    const TSettings settings = WithInfoTexts({QStringLiteral("Refrain"), QStringLiteral(" Bridge"),
                                              QStringLiteral("Brücke")});
    EXPECT_TRUE(IsInfoLine(QStringLiteral("  refrain "), settings));
    EXPECT_TRUE(IsInfoLine(QStringLiteral("REFRAIN"), settings));
    EXPECT_TRUE(IsInfoLine(QStringLiteral("BRÜCKE"), settings));
    EXPECT_FALSE(IsInfoLine(QStringLiteral("Refrain 2"), settings));
    EXPECT_FALSE(IsInfoLine(QStringLiteral("\tRefrain"), settings));  // only spaces are trimmed
    EXPECT_FALSE(IsInfoLine(QStringLiteral(" Bridge"), settings));    // entries are not trimmed
    EXPECT_FALSE(IsInfoLine(QString(), settings));
    // An entry of only spaces never matches, because a blank line trims to nothing.
    EXPECT_FALSE(IsInfoLine(QStringLiteral("   "), WithInfoTexts({QStringLiteral("   ")})));
    // The built-in list.
    EXPECT_TRUE(IsInfoLine(QStringLiteral("Strophe:"), TSettings()));
}

}  // namespace
}  // namespace kantiro
