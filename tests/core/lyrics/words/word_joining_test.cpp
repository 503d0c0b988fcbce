// Bare syllables joined into words by a spelling dictionary.
#include "common/qstring_printer.h"

#include "lyrics/words/word_joining.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kantiro;

namespace {

// A dictionary of a few words, so that the joining rules show without Hunspell.
class TWordSet : public IWordList {
public:
    // Copies the words into a set, so duplicates collapse and Knows makes exact, case-sensitive
    // lookups.
    TWordSet(TLanguage language, QStringList words) : language_(language), words_(words.begin(), words.end()) {}
    TLanguage Language() const override { return language_; }
    bool Knows(const QString& word) const override { return words_.contains(word); }

private:
    TLanguage language_;
    QSet<QString> words_;
};

// Turns syllable texts into bare syllables, where an entry "|" marks a line break rather than a
// syllable.
ABareSyllables Syllables(const QStringList& texts)
{
    ABareSyllables syllables;
    for (const QString& text : texts) {
        TBareSyllable syllable;
        syllable.Text = text;
        if (text == u'|') {  // a line break after the syllable before
            // back() needs a syllable before it, so "|" can never be the first entry, and the "|"
            // itself is not added.
            syllables.back().BreakAfter = true;
            continue;
        }
        syllables.push_back(syllable);
    }
    return syllables;
}

// The syllables with a blank after each one that ends a word.
QString Joined(const ABareSyllables& syllables, const std::vector<bool>& endsWord)
{
    QString text;
    // endsWord needs an entry for every syllable; e.g. {"Stil", "le"} with {false, true} gives
    // "Stille " before trimming.
    for (size_t i = 0; i < syllables.size(); ++i)
        text += syllables[i].Text + (endsWord[i] ? QStringLiteral(" ") : QString());
    // Trimming drops the blank that follows a word-ending last syllable.
    return text.trimmed();
}

// One table row: a description streamed into failure messages, the syllable texts with "|" for
// breaks, and the expected words joined by blanks.
struct TJoinCase {
    const char* What;
    QStringList Syllables;
    QString Words;
};

}  // namespace

TEST(WordJoining, SyllablesJoinIntoTheWordsTheDictionaryKnowsBest)
{
    // Stil and Stille, heil and heilige, Weihnacht and Weihnachtsbaum are all listed, so the cases
    // show which of two fitting words is chosen.
    const TWordSet german(TLanguage::German, {"Stille", "Stil", "Nacht", "heilige", "heil", "Weihnachtsbaum", "Weihnacht",
                                              "Baum", "o", "kalt", "Winter", "Wind"});
    // In "Stil," the comma ends the word even though "Stille" is known. Knows compares exactly and
    // only "Stille" is listed, yet STIL LE is expected to become STILLE, so the joining does not
    // rest on an exact-case lookup of the syllable text.
    const TJoinCase cases[] = {
        {"known words win over known parts", {"Stil", "le", "Nacht!", "hei", "li", "ge", "Nacht!"}, "Stille Nacht! heilige Nacht!"},
        {"compound as the dictionary knows it", {"Weih", "nachts", "baum"}, "Weihnachtsbaum"},
        {"punctuation ends a word", {"Stil,", "le", "Nacht"}, "Stil, le Nacht"},
        {"a capital after a small letter starts a word", {"kalt", "Win", "ter"}, "kalt Winter"},
        {"a line break ends a word", {"Stil", "|", "le"}, "Stil le"},
        {"unknown syllables stand alone", {"tra", "la", "la", "Nacht"}, "tra la la Nacht"},
        {"small nouns and capitals are words", {"nacht", "STIL", "LE"}, "nacht STILLE"},
    };
    for (const TJoinCase& c : cases) {
        const ABareSyllables syllables = Syllables(c.Syllables);
        // JoinSyllables returns one end-of-word flag per syllable, and Joined turns these back
        // into text.
        EXPECT_EQ(Joined(syllables, JoinSyllables(syllables, german)), c.Words) << c.What;
    }
}

TEST(WordJoining, TheDictionaryThatKnowsMostSyllablesDecidesAndNoneFittingSplitsEverySyllable)
{
    const TWordSet german(TLanguage::German, {"heilige", "Nacht"});
    const TWordSet english(TLanguage::English, {"holy", "night", "silent"});
    const ABareSyllables syllables = Syllables({"si", "lent", "night,", "ho", "ly", "night"});
    // The join gets this lookup instead of installed dictionaries; null means there is no
    // dictionary for that language.
    const auto lookup = [&](TLanguage language) -> const IWordList* {
        return language == TLanguage::German ? &german : language == TLanguage::English ? &english : nullptr;
    };
    // The guess only decides which dictionary is asked first.
    for (const std::optional<TLanguage> guess : {std::optional<TLanguage>(TLanguage::German), std::optional<TLanguage>()}) {
        // Whether German is guessed or nothing is, English wins, since it makes the most syllables
        // into known words.
        const TWordEnds ends = JoinSyllablesIntoWords(syllables, guess, lookup);
        EXPECT_EQ(ends.Language, TLanguage::English);
        EXPECT_EQ(Joined(syllables, ends.EndsWord), QStringLiteral("silent night, holy night"));
    }
    // With no dictionary at all, no language is reported and every syllable ends a word.
    const TWordEnds none = JoinSyllablesIntoWords(syllables, std::nullopt, [](TLanguage) -> const IWordList* { return nullptr; });
    EXPECT_FALSE(none.Language.has_value());
    EXPECT_EQ(Joined(syllables, none.EndsWord), QStringLiteral("si lent night, ho ly night"));
    const TWordSet few(TLanguage::French, {"night"});
    // A single dictionary answering for every language and knowing only night is not enough: two
    // known syllables out of six leave the language empty.
    const TWordEnds unfit = JoinSyllablesIntoWords(syllables, std::nullopt, [&](TLanguage) -> const IWordList* { return &few; });
    EXPECT_FALSE(unfit.Language.has_value()) << "two known syllables of six fit no language";
}

// Needs spelling dictionaries installed on the machine. The single-argument join picks the
// language itself, and each case checks both the language found and the words.
TEST(WordJoining, InstalledDictionariesJoinRealSongsOfTheirLanguage)
{
    struct TRealCase {
        TLanguage Language;
        QStringList Syllables;
        QString Words;
    };
    const TRealCase cases[] = {
        {TLanguage::German, {"Stil", "le", "Nacht!", "hei", "li", "ge", "Nacht!", "Al", "les", "schläft,", "ein", "sam", "wacht"},
         QString::fromUtf8("Stille Nacht! heilige Nacht! Alles schläft, einsam wacht")},
        {TLanguage::German, {"O", "Tan", "nen", "baum,", "wie", "treu", "sind", "dei", "ne", "Blät", "ter"},
         QString::fromUtf8("O Tannenbaum, wie treu sind deine Blätter")},
        {TLanguage::English, {"A", "ma", "zing", "grace,", "how", "sweet", "the", "sound", "that", "saved", "a", "wretch"},
         QStringLiteral("Amazing grace, how sweet the sound that saved a wretch")},
        {TLanguage::French, {"Au", "clair", "de", "la", "lu", "ne,", "Frè", "re", "Jac", "ques,", "dor", "mez", "vous?"},
         QString::fromUtf8("Au clair de la lune, Frère Jacques, dormez vous?")},
        {TLanguage::Spanish, {"Can", "ta", "y", "no", "llo", "res,", "por", "que", "can", "tan", "do"},
         QStringLiteral("Canta y no llores, porque cantando")},
    };
    for (const TRealCase& c : cases) {
        // GTEST_SKIP returns from the test, so one missing dictionary also skips every case after
        // it in the table.
        if (!TSpellingDictionary::Installed(c.Language))
            GTEST_SKIP() << "dictionary " << LanguageCode(c.Language).toStdString() << " not installed";
        const ABareSyllables syllables = Syllables(c.Syllables);
        const TWordEnds ends = JoinSyllablesIntoWords(syllables);
        EXPECT_EQ(ends.Language, c.Language) << c.Words.toStdString();
        EXPECT_EQ(Joined(syllables, ends.EndsWord), c.Words);
    }
}
