#include "document/document.h"

#include "prompter/zeilo_builder.h"
#include "prompter/zeilo_cleanup.h"
#include "settings/settings_loader.h"

namespace kantiro {

namespace {

// Prompter settings whose change makes the prompter data of the open song out of date.
const char* const kPrompterSettings[] = {"ZeiloCmdController", "ZeiloDeltaTicks", "ZeiloFont",
                                         "ZeiloFontHeight",    "ZeiloForYamaha",  "ZeiloFormat",
                                         "ZeiloInversVideo",   "ZeiloMidiChannel", "ZeiloTimeShift"};
// Settings of the dialog that change only the windows or the next start.
const char* const kOtherSettings[] = {"ZeiloVirtual",         "ZeiloPresent",   "CopyrightString",
                                      "MidiOutputDeviceName", "AudioOutDeviceName", "GrabMidiDriver",
                                      "UseGermanChordNames",  "VSTiEnabled",    "StageLight",
                                      "StageFontName",        "BandViewActive", "BandViewPort",
                                      "BandViewAddress",      "BandViewKey",    "BandViewRemote",
                                      "AudioLoudnessMatch",   "AudioLoudnessTarget", "AudioFasterStretch"};

}  // namespace

TOptionsChange TDocument::ApplyOptions(const TSettings& edited, TSettingsStore& store, IUserPrompt& prompt)
{
    const TSettings before = Settings;
    TUndoStep step = TakeStep(tr("Einstellungen"), true);
    TOptionsChange change;
    bool prompterChanged = false;
    for (const char* name : kPrompterSettings)
        prompterChanged |= StoreChangedSetting(store, Settings, edited, QString::fromLatin1(name));
    for (const char* name : kOtherSettings)
        StoreChangedSetting(store, Settings, edited, QString::fromLatin1(name));
    for (const QString& name : RemoteValueNames())
        StoreChangedSetting(store, Settings, edited, name);
    StoreChangedKeywordList(store, Settings, edited, QStringLiteral("ChordLineTextArray"));
    StoreChangedKeywordList(store, Settings, edited, QStringLiteral("InfoTextArray"));
    change.VSTiEnabledChanged = before.VSTiEnabled != Settings.VSTiEnabled;

    if (!prompterChanged || !Song.MidiFileLoaded || Song.LyricsLineCount() == 0 || !UsesPrompter())
        return change;
    // The old data is found by the channel and controller it was written with: it goes with
    // the old settings, all at once (one by one, a changed channel and controller would leave
    // it behind), before the new data is built.
    DeleteOldZeiloControllers(Song, before);
    UpdateZeiloeData(Song, Settings, prompt);
    MarkChanged();
    KeepStep(std::move(step));
    change.PrompterRebuilt = true;
    return change;
}

}  // namespace kantiro
