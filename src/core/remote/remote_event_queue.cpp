/*
 * Add filters each event as it arrives, and Take hands out what survived in arrival order, with at
 * most one set-list choice appended. Every refused or replaced event adds one to dropped_.
 */
#include "remote/remote_event_queue.h"

namespace kantiro {

void TRemoteEventQueue::Add(const TRemoteEvent& event)
{
    if (event.Kind == TRemoteEvent::SelectEntry) {
        if (entry_)
            ++dropped_;
        entry_ = event;
        return;
    }
    const auto index = static_cast<size_t>(event.Action);
    if (event.Kind == TRemoteEvent::Release) {
        if (releaseDropped_[index]) {
            releaseDropped_[index] = false;
            ++dropped_;
            return;
        }
    } else {
        const std::optional<int64_t> last = lastPressUs_[index];
        // Spacing is measured from the last accepted press, because a dropped press does not
        // update lastPressUs_. Presses at 1,000,000 and 1,150,000 µs are 150,000 µs apart, which
        // is under 200,000, so the second press is dropped and its coming release is marked to go
        // too.
        if (last && event.TimeUs - *last < kSpacingUs) {
            releaseDropped_[index] = event.HasRelease;
            ++dropped_;
            return;
        }
        lastPressUs_[index] = event.TimeUs;
        releaseDropped_[index] = false;
    }
    if (events_.size() >= kCapacity) {
        ++dropped_;
        return;
    }
    events_.push_back(event);
}

std::vector<TRemoteEvent> TRemoteEventQueue::Take(int64_t nowUs)
{
    std::vector<TRemoteEvent> taken;
    taken.swap(events_);
    // A waiting choice leaves only 200,000 µs after the previous handout, or at once the first
    // time. Until then, Add replaces it with newer choices.
    if (entry_ && (!lastEntryUs_ || nowUs - *lastEntryUs_ >= kSpacingUs)) {
        taken.push_back(*entry_);
        entry_.reset();
        lastEntryUs_ = nowUs;
    }
    return taken;
}

}  // namespace kantiro
