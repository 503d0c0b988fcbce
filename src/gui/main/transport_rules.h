#pragma once

// Private to its room.

#include <cstdint>

namespace kantiro::gui {

// One step of winding covers 300 ms of song, within the song.
int32_t WindStep(int32_t position, int direction, int32_t songLength);

// The interval between winding steps: Ctrl winds fastest, Shift faster, else normal speed.
int WindInterval(bool ctrlKeyDown, bool shiftKeyDown);

// A press on the position slider at x: -1 or +1 to wind towards it while held, 0 to grab the
// thumb (a zone from 5 pixels left to 14 pixels right of the thumb).
int SliderPressDirection(int x, int value, int width, int maximum);

// The top row of the lyrics list that holds line `index` on the middle row `middle` (1-based)
// of `fit` visible rows, for `count` lines; the list stops scrolling near its end.
int TextListTopIndex(int index, int count, int fit, int middle);

}  // namespace kantiro::gui
