#include "lyrics/words/spelling_dictionary.h"

#include <QFile>
#include <QHash>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <array>
#include <mutex>

namespace kantiro {

struct TSpellingDictionary::TImpl {
    TLanguage Language;
    Hunspell Speller;
    bool Utf8 = true;
    mutable std::mutex Lock;
    // Words asked before, for the whole run: Hunspell needs tens of microseconds for a word it
    // does not know, and songs share most of their syllables. Emptied when it grows too big.
    mutable QHash<QString, bool> Asked;

    TImpl(TLanguage language, const QByteArray& aff, const QByteArray& dic)
        : Language(language), Speller(aff.constData(), dic.constData())
    {
        const QByteArray encoding = QByteArray::fromStdString(Speller.get_dict_encoding()).toUpper();
        Utf8 = encoding == "UTF-8" || encoding == "UTF8";
    }

    // The word in the dictionary's encoding; empty when a character does not fit. Dictionaries
    // that are not UTF-8 are of the ISO 8859 family, whose letters of these four languages are
    // those of Latin-1.
    std::string Bytes(const QString& word) const
    {
        if (Utf8)
            return word.toStdString();
        for (QChar c : word)
            if (c.unicode() > 0xFF)
                return {};
        return word.toLatin1().toStdString();
    }
};

TSpellingDictionary::TSpellingDictionary(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TSpellingDictionary::~TSpellingDictionary() = default;

std::unique_ptr<TSpellingDictionary> TSpellingDictionary::Load(TLanguage language, const QString& affFile,
                                                               const QString& dicFile)
{
    // Hunspell reads missing files as an empty dictionary; a dictionary that knows nothing
    // would only slow the word steps down.
    if (!QFile::exists(affFile) || !QFile::exists(dicFile))
        return nullptr;
    auto impl = std::make_unique<TImpl>(language, QFile::encodeName(affFile), QFile::encodeName(dicFile));
    return std::unique_ptr<TSpellingDictionary>(new TSpellingDictionary(std::move(impl)));
}

const TSpellingDictionary* TSpellingDictionary::Installed(TLanguage language)
{
    static TPerLanguage<TSpellingDictionary> installed;
    static const std::array<const char*, kLanguages.size()> names{"de_DE", "en_US", "fr_FR", "es_ES"};
    return installed.Get(language, [language] {
        const QString base = QStringLiteral("/usr/share/hunspell/") + QString::fromLatin1(names[static_cast<size_t>(language)]);
        auto dictionary = Load(language, base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
        if (!dictionary && language == TLanguage::French)
            dictionary = Load(language, QStringLiteral("/usr/share/hunspell/fr.aff"), QStringLiteral("/usr/share/hunspell/fr.dic"));
        return dictionary;
    });
}

TLanguage TSpellingDictionary::Language() const
{
    return impl_->Language;
}

bool TSpellingDictionary::Knows(const QString& word) const
{
    constexpr qsizetype kMostAsked = 200'000;
    const std::lock_guard<std::mutex> lock(impl_->Lock);
    const auto asked = impl_->Asked.constFind(word);
    if (asked != impl_->Asked.constEnd())
        return asked.value();
    const std::string bytes = impl_->Bytes(word);
    const bool known = !bytes.empty() && impl_->Speller.spell(bytes);
    if (impl_->Asked.size() >= kMostAsked)
        impl_->Asked.clear();
    impl_->Asked.insert(word, known);
    return known;
}

}  // namespace kantiro
