/*
 * Tests chord transposition at two levels. ShiftChordName moves one chord name through the table,
 * keeping its kind and choosing sharp or flat spelling. Transpose and TransposeDE rewrite a whole
 * chord line in place, padding the line and keeping columns where chords grow or shrink. Bar lines
 * push the rest right, slash chords are handled part by part, and keywords are left alone. A line
 * that fails keeps its text and the call returns false.
 */
#include "lyrics/chords/chord_transpose.h"

#include "lyrics/keyword_settings.h"

#include <gtest/gtest.h>

namespace kantiro {
namespace {

constexpr bool Sharp = true;
constexpr bool Flat = false;

struct TShiftCase {
    const char* name;
    int halbTon;
    bool sharp;
    bool german;
    const char* expected;  // nullptr: not a chord of the table
};

TEST(ChordTranspose, ShiftChordNameKeepsKindAndSpellsByChoice)
{
    // A shift of 0 still respells by the sharp flag, and a shift of plus or minus 12 gives back
    // the same root. Names outside the table, such as English "H", German "Bb" or lower-case "am",
    // give nullopt.
    const TShiftCase cases[] = {
        {"C", 2, Flat, false, "D"},
        {"C", 1, Sharp, false, "C#"},
        {"C", 1, Flat, false, "Db"},
        {"Db", 0, Sharp, false, "C#"},
        {"C#m7", 0, Flat, false, "Dbm7"},
        {"B", 1, Sharp, false, "C"},
        {"C", -1, Flat, false, "B"},
        {"Eb7/9/b13", 12, Sharp, false, "D#7/9/b13"},
        {"Am", -12, Flat, false, "Am"},
        {"F#\u00B07", 5, Flat, false, "B\u00B07"},
        {"H7", 1, Sharp, true, "C7"},
        {"A", 1, Sharp, true, "B"},  // the German table spells that root only as B
        {"A", 1, Flat, true, "B"},
        {"B", 1, Flat, true, "H"},
        {"Bb", 1, Flat, true, nullptr},
        {"H", 1, Flat, false, nullptr},
        {"am", 1, Flat, false, nullptr},
    };
    for (const auto& c : cases) {
        const auto shifted = ShiftChordName(QString::fromUtf8(c.name), c.halbTon, c.sharp, c.german);
        SCOPED_TRACE(::testing::Message() << c.name << " by " << c.halbTon);
        if (c.expected) {
            ASSERT_TRUE(shifted.has_value());
            EXPECT_EQ(shifted->toStdString(), c.expected);
        } else {
            EXPECT_FALSE(shifted.has_value());
        }
    }
}

struct TLineCase {
    const char* line;
    int halbTon;
    bool sharp;
    const char* expected;
};

// The transposition succeeds, and the line is rewritten in place to the expected text.
void ExpectTransposed(const TLineCase& c, bool german, const TSettings& settings)
{
    QString text = QString::fromUtf8(c.line);
    const bool ok = german ? TransposeDE(text, c.halbTon, c.sharp, settings)
                           : Transpose(text, c.halbTon, c.sharp, settings);
    EXPECT_TRUE(ok) << c.line;
    EXPECT_EQ(text.toStdString(), c.expected) << c.line << " by " << c.halbTon;
}

TEST(ChordTranspose, LinesWithoutBarsKeepTheirColumns)
{
    // Each result gets three trailing spaces: 19 columns become 22. In "Db    Eb" shifted -1, C
    // and D keep the columns of Db and Eb, and the blanks fill what the names gave up: 8 + 3 = 11
    // columns.
    const TLineCase cases[] = {
        {"C     G     Am    F", 2, Flat, "D     A     Bm    G   "},
        {"C     G     Am    F", 1, Sharp, "C#    G#    A#m   F#  "},
        {"C     G     Am    F", 1, Flat, "Db    Ab    Bbm   Gb  "},
        {"Db    Eb", -1, Sharp, "C     D    "},  // shorter names leave their column blank
        {"C G", 1, Sharp, "C# G#  "},            // a space stays between the chords
        {"Db C", 0, Sharp, "C# C   "},
        {"  Am", 3, Sharp, "  Cm   "},
    };
    for (const auto& c : cases)
        ExpectTransposed(c, false, TSettings());
}

TEST(ChordTranspose, LinesWithBarsPushTheRestRight)
{
    // Around bars a longer name moves the rest of the line right instead of using the blank after
    // it: "|C|G|" becomes "|C# |G# |   ".
    const TLineCase cases[] = {
        {"| C / / / | G - - - |", 1, Sharp, "| C# / / / | G# - - - |   "},
        {"|C|G|", 1, Sharp, "|C# |G# |   "},
        {"|: Am :||", 1, Flat, "|: Bbm :||   "},
        {"| Am/C | G |", 1, Sharp, "| A#m/C# | G# |   "},
    };
    for (const auto& c : cases)
        ExpectTransposed(c, false, TSettings());
}

TEST(ChordTranspose, SlashChordsMoveBothPartsOrKeepANumber)
{
    const TLineCase cases[] = {
        {"Am/C   D/F#", 2, Sharp, "Bm/D   E/G#   "},
        {"Am/7  G", 2, Flat, "Bm/7  A   "},
        {"C6/9", 2, Flat, "D6/9   "},
        {"C/", 2, Flat, "D/   "},
        // The chord takes a following column, a longer bass note is inserted.
        {"Am/C  G", 1, Sharp, "A#m/C# G#  "},
        {"C/E G", 1, Sharp, "C#/F G#  "},
    };
    for (const auto& c : cases)
        ExpectTransposed(c, false, TSettings());
}

TEST(ChordTranspose, KeywordTokensStayUnchanged)
{
    // "Intro:" passes unchanged only because "Intro" is a configured chord line text; "*" needs no
    // setting.
    const TLineCase introCase = {"Intro: C  G", 2, Flat, "Intro: D  A   "};
    ExpectTransposed(introCase, false, test::WithChordLineTexts({QStringLiteral("Intro")}));
    const TLineCase starCase = {"* C", 2, Flat, "* D   "};
    ExpectTransposed(starCase, false, TSettings());
}

TEST(ChordTranspose, GermanSpelling)
{
    const TLineCase cases[] = {
        {"H7  A  B", 1, Sharp, "C7  B  H   "},
        {"Am/H", 1, Flat, "Bm/C   "},
    };
    for (const auto& c : cases)
        ExpectTransposed(c, true, TSettings());
}

TEST(ChordTranspose, FailureLeavesTheLineUntouched)
{
    // Each of these contains a token that is no chord name, and the check after the call requires
    // the text to be unchanged.
    const char* const lines[] = {
        "C xyz G",
        "xyz/C",
        "C/Am/7",  // the bass part passes as a token but is no chord name
        "C//",     // so does "/"
        "Am   am",
    };
    for (const char* line : lines) {
        QString text = QString::fromUtf8(line);
        EXPECT_FALSE(Transpose(text, 2, Sharp, TSettings())) << line;
        EXPECT_EQ(text.toStdString(), line);
    }
    // English spellings are not German chord names, so TransposeDE refuses the line.
    QString english = QStringLiteral("Bb A#");
    EXPECT_FALSE(TransposeDE(english, 1, Sharp, TSettings()));
    EXPECT_EQ(english, QStringLiteral("Bb A#"));
}

}  // namespace
}  // namespace kantiro
