#pragma once

#include "remote/remote_trigger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kantiro {

// Keeps what the pedals asked for until the owner acts on it, bounded against a flood (a
// pedal sending 1,000 messages a second): a press of an action that comes within kSpacingUs of
// its last press is dropped with its release (a foot does not press twice in a fifth of a
// second; Play/Stop or a song change many times a second would leave the window no time to
// show anything); set-list choices keep only the newest, handed out once kSpacingUs has passed
// since the last one; at most kCapacity events wait.
// Thread safety: one thread.
class TRemoteEventQueue {
public:
    static constexpr int64_t kSpacingUs = 200'000;
    static constexpr size_t kCapacity = 32;

    void Add(const TRemoteEvent& event);
    // The events to act on now, in their order (a set-list choice last).
    std::vector<TRemoteEvent> Take(int64_t nowUs);
    // Events dropped so far.
    uint32_t Dropped() const { return dropped_; }

private:
    std::vector<TRemoteEvent> events_;
    std::optional<TRemoteEvent> entry_;  // the newest set-list choice not handed out yet
    std::optional<int64_t> lastEntryUs_;
    std::array<std::optional<int64_t>, kRemoteActionCount> lastPressUs_{};
    std::array<bool, kRemoteActionCount> releaseDropped_{};
    uint32_t dropped_ = 0;
};

}  // namespace kantiro
