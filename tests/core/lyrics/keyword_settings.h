/*
 * Test helpers that build default TSettings with one keyword list replaced.
 */
#pragma once

#include "settings/settings.h"

#include <QStringList>

namespace kantiro::test {

// Clears every slot first, so default entries cannot survive beyond the new count. It then stores
// the count and copies the entries in order.
inline void SetList(TInfoTextArray& list, int32_t& count, const QStringList& entries)
{
    list.fill(QString());
    count = static_cast<int32_t>(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        list[static_cast<size_t>(i)] = entries[i];
}

// Settings whose chord-line keywords are exactly the given ones.
inline TSettings WithChordLineTexts(const QStringList& keywords, bool german = false)
{
    TSettings settings;
    SetList(settings.ChordLineTextArray, settings.ChordLineTextArrayElm, keywords);
    settings.UseGermanChordNames = german;
    return settings;
}

inline TSettings WithInfoTexts(const QStringList& keywords)
{
    TSettings settings;
    SetList(settings.InfoTextArray, settings.InfoTextArrayElm, keywords);
    return settings;
}

}  // namespace kantiro::test
