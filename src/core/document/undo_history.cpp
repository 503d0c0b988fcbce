#include "document/undo_history.h"

namespace kantiro {

void TUndoHistory::Push(TUndoStep step)
{
    // A new change ends the way back to the steps undone before it.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end());
    steps_.push_back(std::move(step));
    while (steps_.size() > kMostSteps || (steps_.size() > 1 && Bytes() > kMostBytes))
        steps_.pop_front();
    next_ = steps_.size();
}

void TUndoHistory::Clear()
{
    steps_.clear();
    next_ = 0;
}

TUndoStep& TUndoHistory::StepToUndo()
{
    return steps_[--next_];
}

TUndoStep& TUndoHistory::StepToRedo()
{
    return steps_[next_++];
}

size_t TUndoHistory::Bytes() const
{
    size_t bytes = 0;
    for (const TUndoStep& step : steps_)
        bytes += step.Bytes;
    return bytes;
}

}  // namespace kantiro
