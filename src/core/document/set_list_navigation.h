#pragma once

#include <cstdint>
#include <vector>

namespace kantiro {

// The entry "Nächster Titel" (direction +1) or "Vorheriger Titel" (-1) goes to from `current`
// (-1: none yet): the nearest one that can be played, passing over those that cannot. -1 when
// there is none in that direction.
int NeighbourEntry(const std::vector<bool>& playable, int current, int direction);

// While a song plays, changing the song needs a second press within two seconds, so that a
// stray press on stage never cuts a song. A press for another target starts over.
class TConfirmPress {
public:
    static constexpr int64_t kWindowMs = 2000;

    // True when this press may act: nothing plays, or it confirms the press before it.
    bool Press(int64_t nowMs, int target, bool playing);
    // Whether a first press waits for its second one at `nowMs`.
    bool Waiting(int64_t nowMs) const { return armedAt_ >= 0 && nowMs - armedAt_ <= kWindowMs; }
    void Reset() { armedAt_ = -1; }

private:
    int64_t armedAt_ = -1;
    int target_ = -1;
};

}  // namespace kantiro
