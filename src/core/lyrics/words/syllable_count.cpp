#include "lyrics/words/syllable_count.h"

#include "lyrics/words/hyphenation_patterns.h"

#include <QRegularExpression>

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
    // "love", "home": a closing "e" after a consonant is silent; "the", "be" keep theirs.
    const qsizetype n = word.size();
    if (language == TLanguage::English && groups > 1 && n >= 3 && word[n - 1].toLower() == u'e' &&
        !IsVowel(word[n - 2], language) && word[n - 2].toLower() != u'l')
        --groups;
    return std::max(groups, 1);
}

int WordSyllables(const QString& word, TLanguage language, const THyphenationPatterns* patterns)
{
    if (word.size() >= kShortWord && patterns)
        return std::max(static_cast<int>(patterns->BreakPoints(word).size()) + 1, 1);
    return VowelGroups(word, language);
}

}  // namespace

int CountSyllables(const QString& line, TLanguage language, const THyphenationPatterns* patterns)
{
    // Letters (and apostrophes inside words) make words; everything else separates them.
    static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{M}]+(?:['’][\\p{L}\\p{M}]+)*"));
    int count = 0;
    for (auto match = words.globalMatch(line); match.hasNext();)
        count += WordSyllables(match.next().captured(), language, patterns);
    return count;
}

}  // namespace kantiro
