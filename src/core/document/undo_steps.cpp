/*
 * Undo and redo for the document. TakeStep snapshots the song, transposition state, tempo
 * difference, shown transposition, state id and, if asked, the settings. KeepStep files that
 * snapshot in the history only when stateId_ has moved on since it was taken, so a caller takes
 * the step before a change and keeps it after. Undo and Redo fetch a step from the history, and
 * SwapWith exchanges its contents with the document's, so the same step then holds the other side
 * for the opposite action.
 */
#include "document/document.h"

#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/song_copy.h"

#include <utility>

namespace kantiro {

namespace {

// The settings whose change rebuilds the prompter data: an undo of that step brings them back.
const char* const kPrompterSettings[] = {"ZeiloCmdController", "ZeiloDeltaTicks", "ZeiloFont",
                                         "ZeiloFontHeight",    "ZeiloForYamaha",  "ZeiloFormat",
                                         "ZeiloInversVideo",   "ZeiloMidiChannel", "ZeiloTimeShift"};

// Exchanges the prompter settings of the document and of a step; the store keeps the
// document's new values.
void SwapPrompterSettings(TSettings& document, TSettings& step, TSettingsStore* store)
{
    // before keeps the document's old values so the step can receive them once restored is filled;
    // restored starts as a full copy of the document, so only the listed names differ from it.
    const TSettings before = document;
    TSettings restored = document;
    for (const char* name : kPrompterSettings) {
        const QString valueName = QString::fromLatin1(name);
        CopySetting(step, restored, valueName);
        CopySetting(before, step, valueName);
    }
    // A second pass writes the restored values into the document: through the store when one is
    // given, else by a plain copy.
    for (const char* name : kPrompterSettings) {
        const QString valueName = QString::fromLatin1(name);
        if (store)
            StoreChangedSetting(*store, document, restored, valueName);
        else
            CopySetting(restored, document, valueName);
    }
}

}  // namespace

TUndoStep TDocument::TakeStep(const QString& name, bool withSettings) const
{
    TUndoStep step;
    step.Name = name;
    step.Song = CopySong(Song);
    step.Transposition = Transposition;
    step.PrevTempoDiff = PrevTempoDiff;
    step.ShownTransposition = shownTransposition_;
    step.StateId = stateId_;
    if (withSettings)
        step.Settings = Settings;
    return step;
}

void TDocument::KeepStep(TUndoStep step)
{
    if (step.StateId == stateId_)
        return;  // nothing changed
    // Only the song's memory is counted, not the optional settings; the history weighs this
    // against its byte limit.
    step.Bytes = SongMemory(step.Song);
    history_.Push(std::move(step));
}

void TDocument::SwapWith(TUndoStep& step, TSettingsStore* store)
{
    // The file the song is saved to is the window's choice, not part of a change.
    const QString fileName = Song.MidiFileName;
    // The sidecar name comes from the current song and is given to both songs after the swap, but
    // only to those that have Audio.
    const QString sidecar = Song.Audio ? Song.Audio->SidecarFile : QString();
    std::swap(Song, step.Song);
    Song.MidiFileName = fileName;
    step.Song.MidiFileName = fileName;
    for (TSong* song : {&Song, &step.Song})
        if (song->Audio)
            song->Audio->SidecarFile = sidecar;
    // Each track's play position is rewound to its first event, so playback starts at the start of
    // the swapped-in events.
    for (TMyTrack& track : Song.MidiTrack)
        track.TrkPlayEvent = track.TrkFirstEvent;
    std::swap(Transposition, step.Transposition);
    std::swap(PrevTempoDiff, step.PrevTempoDiff);
    std::swap(shownTransposition_, step.ShownTransposition);
    std::swap(stateId_, step.StateId);
    // Only steps taken with settings carry them, and then only the prompter settings are
    // exchanged.
    if (step.Settings)
        SwapPrompterSettings(Settings, *step.Settings, store);
    // Preview, preview step and capture step are all dropped, so none of them lasts past the swap.
    preview_.reset();
    previewStep_.reset();
    captureStep_.reset();
}

bool TDocument::Undo(TSettingsStore* store)
{
    if (!history_.CanUndo())
        return false;
    // StepToUndo moves next_ back by one, so a following Redo gets this same step, which now holds
    // the undone state.
    SwapWith(history_.StepToUndo(), store);
    return true;
}

bool TDocument::Redo(TSettingsStore* store)
{
    if (!history_.CanRedo())
        return false;
    SwapWith(history_.StepToRedo(), store);
    return true;
}

void TDocument::BeginCapture()
{
    captureStep_ = TakeStep(tr("Zeiten aufnehmen"));
}

}  // namespace kantiro
