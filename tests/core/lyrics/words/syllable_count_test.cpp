// Syllables per line: vowel groups, the hyphenation patterns inside them, explicit hyphens.
#include "common/qstring_printer.h"

#include "lyrics/words/hyphenation_patterns.h"
#include "lyrics/words/syllable_count.h"

#include <gtest/gtest.h>

using namespace kantiro;

// Each case is counted with its language's installed patterns. Lines of digits or punctuation
// count zero. Each vowel-less word in "hm, pst" counts one.
TEST(SyllableCount, LinesCountAsTheyAreSung)
{
    struct TCase {
        TLanguage Language;
        const char* Line;
        int Syllables;
    };
    const TCase cases[] = {
        {TLanguage::German, "Stille Nacht, heilige Nacht", 7},
        {TLanguage::German, "Hal-le-lu-ja!", 4},
        {TLanguage::German, "Leise flehen meine Lieder", 8},
        {TLanguage::English, "Amazing grace, how sweet the sound", 8},
        {TLanguage::English, "When he nothing shines upon.", 7},
        {TLanguage::English, "Twinkle, twinkle little star,", 7},
        {TLanguage::English, "I loved the places you wanted", 8},
        {TLanguage::Spanish, "que no vuelvo a verte,", 6},
        {TLanguage::Spanish, "Ay, linda amiga", 5},
        {TLanguage::French, "Au clair de la lune", 6},
        {TLanguage::French, "l'amour", 2},
        {TLanguage::German, "... !!! --", 0},
        {TLanguage::German, "1, 2, 3", 0},
        {TLanguage::German, "hm, pst", 2},
        {TLanguage::German, "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89 \xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89", 6},
    };
    for (const TCase& c : cases) {
        const QString line = QString::fromUtf8(c.Line);
        // The line is shown in the message so a failing case can be identified.
        EXPECT_EQ(CountSyllables(line, c.Language, THyphenationPatterns::Installed(c.Language)), c.Syllables) << c.Line;
    }
}

TEST(SyllableCount, PatternsSplitVowelGroupsWhereTheyBreakThem)
{
    // Patterns on words of vowel pairs, as in a pattern file; the compound level before
    // NEXTLEVEL is left out.
    const auto patterns = THyphenationPatterns::Parse("UTF-8\nLEFTHYPHENMIN 1\n% comment\nrom1\nNEXTLEVEL\n1ri\ni1a\ne1o\n");
    ASSERT_TRUE(patterns);
    EXPECT_EQ(patterns->BreakPoints(QStringLiteral("Maria")), (std::vector<int>{2, 4}));
    EXPECT_EQ(patterns->BreakPoints(QStringLiteral("Romeo")), (std::vector<int>{4}));
    // Maria has the vowel groups "a" and "ia". The break at 4 splits "ia", turning 2 syllables
    // into 3. Romeo's "eo" is split the same way.
    EXPECT_EQ(CountSyllables(QStringLiteral("Maria"), TLanguage::German, patterns.get()), 3);
    EXPECT_EQ(CountSyllables(QStringLiteral("Maria"), TLanguage::German, nullptr), 2);
    EXPECT_EQ(CountSyllables(QStringLiteral("Romeo"), TLanguage::German, patterns.get()), 3);
    // A file of only an encoding line and a comment gives no patterns.
    EXPECT_FALSE(THyphenationPatterns::Parse("UTF-8\n% nothing\n"));
    EXPECT_FALSE(THyphenationPatterns::Load(QStringLiteral("/nonexistent/hyph_xx.dic")));
}

TEST(SyllableCount, LanguageGuessNeedsTheLanguagesOwnWords)
{
    struct TCase {
        const char* Text;
        std::optional<TLanguage> Language;
    };
    const TCase cases[] = {
        {"Ich bin der Wind und du bist das Meer", TLanguage::German},
        {"You are the sunshine of my life", TLanguage::English},
        {"Je ne regrette rien, c'est la vie", TLanguage::French},
        {"Yo no tengo nada, pero tengo amor", TLanguage::Spanish},
        {"Ave verum corpus natum de Maria virgine, vere passum immolatum in cruce pro homine", std::nullopt},
    };
    for (const TCase& c : cases) {
        TLanguage language{};
        // The language is only read when the guess succeeds.
        const bool guessed = GuessLanguage(QString::fromUtf8(c.Text), language);
        EXPECT_EQ(guessed ? std::optional<TLanguage>(language) : std::nullopt, c.Language) << c.Text;
    }
}
