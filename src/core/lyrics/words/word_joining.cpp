#include "lyrics/words/word_joining.h"

#include <QHash>

#include <array>
#include <future>
#include <mutex>

#include <limits>

namespace kantiro {

namespace {

constexpr size_t kLongestWord = 5;       // syllables
constexpr qsizetype kLongestLetters = 28;
constexpr double kSureShare = 0.85;      // the guessed dictionary is taken without asking others
constexpr double kFittingShare = 0.5;    // less: no dictionary fits

bool EndsWordByPunctuation(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    // An apostrophe joins ("l'", "'s"), a hyphen inside a syllable is part of the word.
    return !last.isLetterOrNumber() && last != u'\'' && last != u'’' && last != u'-';
}

// Whether a word must end after syllable i.
std::vector<bool> ForcedEnds(const ABareSyllables& syllables)
{
    std::vector<bool> forced(syllables.size(), true);
    for (size_t i = 0; i + 1 < syllables.size(); ++i) {
        const QString& text = syllables[i].Text;
        const QString& next = syllables[i + 1].Text;
        const bool capitalStart = !text.isEmpty() && !next.isEmpty() && text.back().isLower() && next.front().isUpper();
        const bool noLetter = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) ||
                              std::none_of(next.begin(), next.end(), [](QChar c) { return c.isLetter(); });
        forced[i] = syllables[i].BreakAfter || syllables[i + 1].BreakBefore || EndsWordByPunctuation(text) ||
                    capitalStart || noLetter;
    }
    return forced;
}

// The letters of a word as a dictionary holds them: punctuation around it taken off.
QString LookupForm(const QString& word)
{
    qsizetype start = 0, end = word.size();
    while (start < end && !word[start].isLetterOrNumber())
        ++start;
    while (end > start && !word[end - 1].isLetterOrNumber())
        --end;
    return word.mid(start, end - start);
}

class TKnownWords {
public:
    explicit TKnownWords(const IWordList& dictionary) : dictionary_(dictionary) {}

    bool Knows(const QString& word)
    {
        const QString form = LookupForm(word);
        if (form.isEmpty())
            return false;
        const auto cached = known_.constFind(form);
        if (cached != known_.constEnd())
            return cached.value();
        bool known = dictionary_.Knows(form);
        // Nouns written small ("nacht") and words in capitals ("NACHT") are still words.
        if (!known && form.front().isLower())
            known = dictionary_.Knows(form.front().toUpper() + form.mid(1));
        if (!known && form.size() > 1 && form == form.toUpper()) {
            const QString lower = form.toLower();
            known = dictionary_.Knows(lower) || dictionary_.Knows(lower.front().toUpper() + lower.mid(1));
        }
        known_.insert(form, known);
        return known;
    }

private:
    const IWordList& dictionary_;
    QHash<QString, bool> known_;
};

}  // namespace

std::vector<bool> JoinSyllables(const ABareSyllables& syllables, const IWordList& dictionary, double* knownShare)
{
    const size_t n = syllables.size();
    const std::vector<bool> forced = ForcedEnds(syllables);
    TKnownWords known(dictionary);
    // best[i]: the best split of the first i syllables; score = 16 × known syllables − words.
    constexpr int kNone = std::numeric_limits<int>::min();
    std::vector<int> best(n + 1, kNone), from(n + 1, 0);
    best[0] = 0;
    for (size_t end = 1; end <= n; ++end) {
        QString word;
        for (size_t start = end; start-- > 0 && end - start <= kLongestWord;) {
            if (start + 1 < end && forced[start])
                break;  // the word would run over a forced end
            word.prepend(syllables[start].Text);
            if (word.size() > kLongestLetters)
                break;
            const size_t length = end - start;
            const bool isKnown = known.Knows(word);
            if (!isKnown && length > 1)
                continue;
            if (best[start] == kNone)
                continue;
            const int score = best[start] + (isKnown ? 16 * static_cast<int>(length) : 0) - 1;
            if (score > best[end]) {
                best[end] = score;
                from[end] = static_cast<int>(start);
            }
        }
    }
    std::vector<bool> endsWord(n, false);
    size_t knownSyllables = 0;
    for (size_t end = n; end > 0;) {
        const size_t start = static_cast<size_t>(from[end]);
        endsWord[end - 1] = true;
        const int gain = best[end] - best[start] + 1;
        knownSyllables += static_cast<size_t>(gain / 16);
        end = start;
    }
    if (knownShare)
        *knownShare = n == 0 ? 0.0 : static_cast<double>(knownSyllables) / static_cast<double>(n);
    return endsWord;
}

double KnownShare(const ABareSyllables& syllables, const std::vector<bool>& endsWord, const IWordList& dictionary)
{
    TKnownWords known(dictionary);
    size_t knownSyllables = 0;
    size_t start = 0;
    QString word;
    for (size_t i = 0; i < syllables.size(); ++i) {
        word += syllables[i].Text;
        if (i + 1 < syllables.size() && !endsWord[i])
            continue;
        // A run of syllables longer than any word is no word the dictionary could know.
        const size_t length = i + 1 - start;
        if (length <= kLongestWord && word.size() <= kLongestLetters && known.Knows(word))
            knownSyllables += length;
        word.clear();
        start = i + 1;
    }
    return syllables.empty() ? 0.0 : static_cast<double>(knownSyllables) / static_cast<double>(syllables.size());
}

TWordEnds JoinSyllablesIntoWords(const ABareSyllables& syllables, std::optional<TLanguage> guess,
                                 const std::function<const IWordList*(TLanguage)>& dictionaryOf)
{
    TWordEnds result;
    const auto consider = [&](const IWordList* dictionary) {
        if (!dictionary)
            return 0.0;
        double share = 0;
        std::vector<bool> ends = JoinSyllables(syllables, *dictionary, &share);
        if (share > result.KnownShare) {
            result.KnownShare = share;
            result.EndsWord = std::move(ends);
            result.Language = dictionary->Language();
            result.Dictionary = dictionary;
        }
        return share;
    };
    // Without a guess the dictionaries that load fastest are asked first, and a dictionary that
    // knows almost every syllable ends the search.
    static constexpr std::array<TLanguage, kLanguages.size()> kAskingOrder{TLanguage::English, TLanguage::Spanish,
                                                                          TLanguage::German, TLanguage::French};
    if (!guess || consider(dictionaryOf(*guess)) < kSureShare)
        for (TLanguage language : kAskingOrder)
            if ((!guess || language != *guess) && consider(dictionaryOf(language)) >= kSureShare && !guess)
                break;
    if (result.KnownShare < kFittingShare) {
        result.EndsWord.assign(syllables.size(), true);
        result.Language.reset();
        result.Dictionary = nullptr;
    }
    return result;
}

TWordEnds JoinSyllablesIntoWords(const ABareSyllables& syllables)
{
    // The guess reads whole words best, so it gets the syllables with a blank between each: the
    // short function words it looks for are mostly one syllable.
    QStringList parts;
    for (const TBareSyllable& syllable : syllables)
        parts.append(syllable.Text);
    TLanguage guess{};
    const bool guessed = GuessLanguage(parts.join(u' '), guess);
    // When the guessed dictionary is not sure, the others load side by side, once per run.
    static std::once_flag allLoaded;
    const auto loadAll = [] {
        std::call_once(allLoaded, [] {
            std::vector<std::future<const TSpellingDictionary*>> loads;
            for (TLanguage language : kLanguages)
                loads.push_back(std::async(std::launch::async, [language] { return TSpellingDictionary::Installed(language); }));
            for (auto& load : loads)
                load.wait();
        });
    };
    const auto installed = [&](TLanguage language) -> const IWordList* {
        if (guessed && language != guess)
            loadAll();
        return TSpellingDictionary::Installed(language);
    };
    return JoinSyllablesIntoWords(syllables, guessed ? std::optional<TLanguage>(guess) : std::nullopt, installed);
}

}  // namespace kantiro
