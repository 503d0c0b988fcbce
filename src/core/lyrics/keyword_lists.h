#pragma once

#include "settings/settings.h"

#include <algorithm>
#include <span>

namespace kantiro {

// The entries of a keyword list that are in use. The count comes from the settings
// store, so it is kept inside the array rather than trusted.
inline std::span<const QString> UsedEntries(const TInfoTextArray& list, int32_t count)
{
    const auto used = std::clamp<int32_t>(count, 0, static_cast<int32_t>(list.size()));
    return std::span<const QString>(list.data(), static_cast<size_t>(used));
}

inline std::span<const QString> ChordLineTexts(const TSettings& settings)
{
    return UsedEntries(settings.ChordLineTextArray, settings.ChordLineTextArrayElm);
}

inline std::span<const QString> InfoTexts(const TSettings& settings)
{
    return UsedEntries(settings.InfoTextArray, settings.InfoTextArrayElm);
}

}  // namespace kantiro
