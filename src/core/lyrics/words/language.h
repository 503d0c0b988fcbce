#pragma once

#include <QString>

#include <array>

namespace kantiro {

// The languages whose spelling dictionaries and hyphenation patterns the program reads.
enum class TLanguage { German, English, French, Spanish };

inline constexpr std::array<TLanguage, 4> kLanguages{TLanguage::German, TLanguage::English, TLanguage::French,
                                                     TLanguage::Spanish};

// "de", "en", "fr", "es".
QString LanguageCode(TLanguage language);

// Guesses the language of a text from its short function words and letters, without any
// dictionary: cheap enough to decide which dictionary to load first. Returns false when the
// text shows too little of any of the languages (a Latin text shares only a few words).
bool GuessLanguage(const QString& text, TLanguage& language);

}  // namespace kantiro
