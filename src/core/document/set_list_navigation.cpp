#include "document/set_list_navigation.h"

#include <cstddef>

namespace kantiro {

int NeighbourEntry(const std::vector<bool>& playable, int current, int direction)
{
    const int count = static_cast<int>(playable.size());
    const int step = direction < 0 ? -1 : 1;
    // Without a current entry, "next" starts at the top and "previous" at the bottom.
    int i = current < 0 ? (step > 0 ? 0 : count - 1) : current + step;
    for (; i >= 0 && i < count; i += step)
        if (playable[static_cast<size_t>(i)])
            return i;
    return -1;
}

bool TConfirmPress::Press(int64_t nowMs, int target, bool playing)
{
    if (!playing) {
        Reset();
        return true;
    }
    if (Waiting(nowMs) && target == target_) {
        Reset();
        return true;
    }
    armedAt_ = nowMs;
    target_ = target;
    return false;
}

}  // namespace kantiro
