#include "settings/settings.h"

namespace kantiro {

namespace {
void FillList(TInfoTextArray& list, int32_t& count, std::initializer_list<const char*> entries)
{
    count = 0;
    for (const char* entry : entries)
        list[static_cast<size_t>(count++)] = QString::fromUtf8(entry);
}
}  // namespace

void FillBuiltInChordLineTexts(TSettings& settings)
{
    FillList(settings.ChordLineTextArray, settings.ChordLineTextArrayElm,
             {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"});
}

void FillBuiltInInfoTexts(TSettings& settings)
{
    FillList(settings.InfoTextArray, settings.InfoTextArrayElm,
             {"Bridge:", "Intro:", "Refrain:", "Solo:", "Strophe:"});
}

TSettings::TSettings()
{
    FillBuiltInChordLineTexts(*this);
    FillBuiltInInfoTexts(*this);
}

}  // namespace kantiro
