/*
 * Arithmetic behind the transport: winding steps and their pace, the direction of a slider press,
 * and the lyrics list's top row.
 */
#include "main/transport_rules.h"

#include <algorithm>

namespace kantiro::gui {

int32_t WindStep(int32_t position, int direction, int32_t songLength)
{
    // Computed in 64 bits so that nothing overflows before clamping.
    const int64_t next = int64_t(position) + int64_t(direction) * 300;
    return static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(songLength, 0)));
}

int WindInterval(bool ctrlKeyDown, bool shiftKeyDown)
{
    if (ctrlKeyDown)
        return 5;
    return shiftKeyDown ? 20 : 50;
}

int SliderPressDirection(int x, int value, int width, int maximum)
{
    // Value 500 of maximum 1000 on width 200 puts the thumb at 100: presses below 95 wind back,
    // from 115 on forward.
    const int thumb = maximum > 0 ? static_cast<int>(int64_t(value) * width / maximum) : 0;
    if (x < thumb - 5)
        return -1;
    if (x >= thumb + 15)
        return 1;
    return 0;
}

int TextListTopIndex(int index, int count, int fit, int middle)
{
    const int n = index + 1;
    if (count <= fit || n <= middle)
        return 0;
    if (n <= count - (fit - middle))
        return n - middle;
    // Count 20, fit 7, middle 4: index 18 gives n 19, past 17, so the top row is 14.
    return count - fit + 1;
}

}  // namespace kantiro::gui
