#pragma once

#include "lyrics/chords/transposition.h"
#include "settings/settings.h"
#include "song/song.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>

namespace kantiro {

// The document as it was on one side of a change: the song with its events, lyrics and
// prompter data, the transposition state, and the settings the change touched.
struct TUndoStep {
    QString Name;                      // "Transponieren", "Zeiten aufnehmen" …
    TSong Song;
    TTransposeState Transposition;
    int PrevTempoDiff = 0;
    int ShownTransposition = 0;
    uint64_t StateId = 0;
    std::optional<TSettings> Settings;  // only when the change rebuilt the prompter data for new settings
    size_t Bytes = 0;
};

// The steps that can be undone and redone, oldest first. Each step holds the state on the
// other side of its change: undoing swaps it with the document's, so the step then holds what
// redoing brings back. At most 100 steps and about 256 MB; the oldest go first.
// Thread safety: UI thread only, as the document.
class TUndoHistory {
public:
    static constexpr size_t kMostSteps = 100;
    static constexpr size_t kMostBytes = 256u * 1024 * 1024;

    void Push(TUndoStep step);
    void Clear();
    bool CanUndo() const { return next_ > 0; }
    bool CanRedo() const { return next_ < steps_.size(); }
    QString UndoName() const { return CanUndo() ? steps_[next_ - 1].Name : QString(); }
    QString RedoName() const { return CanRedo() ? steps_[next_].Name : QString(); }
    // The step to swap for an undo (and then for the redo of it).
    TUndoStep& StepToUndo();
    TUndoStep& StepToRedo();
    size_t Count() const { return steps_.size(); }
    // Calls `change(step)` for every step, done and undone (their songs may be brought up to date).
    template <typename TChange>
    void ForEachStep(TChange change)
    {
        for (TUndoStep& step : steps_)
            change(step);
    }
    size_t Bytes() const;

private:
    std::deque<TUndoStep> steps_;
    size_t next_ = 0;  // steps before it are done, from it on undone
};

}  // namespace kantiro
