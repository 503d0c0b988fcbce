#pragma once

#include "lyrics/words/language.h"

#include <QString>

#include <memory>

namespace kantiro {

// What the word steps ask of a dictionary; tests give them word lists of their own.
class IWordList {
public:
    virtual ~IWordList() = default;
    virtual TLanguage Language() const = 0;
    virtual bool Knows(const QString& word) const = 0;
};

// A Hunspell dictionary. Hunspell works on bytes in the dictionary's own encoding, so words
// are converted to it before they are looked up; a word the encoding cannot hold is unknown.
// Thread safety: Knows may be called from several threads at once (one lock per dictionary).
class TSpellingDictionary : public IWordList {
public:
    ~TSpellingDictionary() override;
    TSpellingDictionary(const TSpellingDictionary&) = delete;
    TSpellingDictionary& operator=(const TSpellingDictionary&) = delete;

    // The dictionary of the language from /usr/share/hunspell, or nullptr when it is not
    // installed or cannot be read. Loaded on the first call for that language, once per
    // process; later calls return the same dictionary.
    static const TSpellingDictionary* Installed(TLanguage language);

    // Reads the dictionary from the .aff and .dic files; nullptr when they cannot be read.
    static std::unique_ptr<TSpellingDictionary> Load(TLanguage language, const QString& affFile, const QString& dicFile);

    TLanguage Language() const override;
    bool Knows(const QString& word) const override;

private:
    struct TImpl;
    explicit TSpellingDictionary(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> impl_;
};

}  // namespace kantiro
