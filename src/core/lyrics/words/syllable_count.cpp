#include "lyrics/words/syllable_count.h"

#include "lyrics/words/hyphenation_patterns.h"

#include <QRegularExpression>

#include <algorithm>

namespace kantiro {

namespace {

constexpr qsizetype kShortWord = 5;

bool IsVowel(QChar c, TLanguage language)
{
    static const QString vowels = QString::fromUtf8("aeiouäöüéèêëáíóúàâîôûœæåøìòùïÿ");
    const QChar lower = c.toLower();
    return vowels.contains(lower) || (lower == u'y' && language != TLanguage::Spanish);
}

int VowelGroups(const QString& word, TLanguage language)
{
    int groups = 0;
    bool inGroup = false;
    for (QChar c : word) {
        const bool vowel = IsVowel(c, language);
        groups += vowel && !inGroup ? 1 : 0;
        inGroup = vowel;
    }
    // "love", "home": a closing "e" after a consonant is silent, and so is the "e" of "shines" and
    // "loved"; "the", "be", "little", "places", "wanted" keep theirs.
    const QString lower = word.toLower();
    const qsizetype n = lower.size();
    if (language == TLanguage::English && groups > 1 && n >= 3) {
        const QChar before = lower[n - 2];
        const bool silentE = lower.back() == u'e' && !IsVowel(before, language) && before != u'l';
        const bool silentEs = n >= 4 && lower.endsWith(QStringLiteral("es")) && !IsVowel(lower[n - 3], language) &&
                              !QStringLiteral("sxzcgh").contains(lower[n - 3]);
        const bool silentEd = n >= 4 && lower.endsWith(QStringLiteral("ed")) && !IsVowel(lower[n - 3], language) &&
                              lower[n - 3] != u't' && lower[n - 3] != u'd';
        if (silentE || silentEs || silentEd)
            --groups;
    }
    if (groups == 0) {
        // Scripts without these vowels (kana, hangul, Chinese) mostly write a syllable a sign.
        const bool latin = std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x250; });
        return latin ? 1 : static_cast<int>(word.size());
    }
    return groups;
}

int WordSyllables(const QString& word, TLanguage language, const THyphenationPatterns* patterns)
{
    int count = VowelGroups(word, language);
    if (word.size() < kShortWord || !patterns || language == TLanguage::English)
        return count;
    // A group of vowels is mostly one syllable; where the patterns break inside one ("Ma-ri-a",
    // "Po-e-sie") it is two. English sings its vowel pairs mostly as one ("dia-mond").
    for (int point : patterns->BreakPoints(word))
        if (IsVowel(word[point - 1], language) && IsVowel(word[point], language))
            ++count;
    return count;
}

}  // namespace

int CountSyllables(const QString& line, TLanguage language, const THyphenationPatterns* patterns)
{
    // Letters (and apostrophes inside words) make words; everything else separates them.
    static thread_local const QRegularExpression words(QStringLiteral("[\\p{L}\\p{M}]+(?:['’][\\p{L}\\p{M}]+)*"));
    int count = 0;
    QString previous;
    for (auto match = words.globalMatch(line); match.hasNext();) {
        const QString word = match.next().captured();
        count += WordSyllables(word, language, patterns);
        // Spanish sings a vowel that ends a word and one that starts the next as one syllable.
        if (language == TLanguage::Spanish && !previous.isEmpty() && IsVowel(previous.back(), language) &&
            (IsVowel(word.front(), language) || (word.size() > 1 && word.front().toLower() == u'h' && IsVowel(word[1], language))))
            --count;
        previous = word;
    }
    return count;
}

}  // namespace kantiro
