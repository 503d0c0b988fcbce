#pragma once

#include <QString>

#include <array>
#include <memory>
#include <mutex>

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

// One value per language, made on its first use and kept for the whole run (dictionaries and
// patterns that take long to load).
// Thread safety: Get may be called from several threads at once; each value is made once.
template <typename T>
class TPerLanguage {
public:
    template <typename TMake>
    const T* Get(TLanguage language, TMake make)
    {
        TSlot& slot = slots_[static_cast<size_t>(language)];
        std::call_once(slot.Once, [&] { slot.Value = make(); });
        return slot.Value.get();
    }

private:
    struct TSlot {
        std::once_flag Once;
        std::unique_ptr<T> Value;
    };
    std::array<TSlot, kLanguages.size()> slots_;
};

}  // namespace kantiro
