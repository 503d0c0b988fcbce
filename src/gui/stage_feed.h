#pragma once

#include "stage/stage_lines.h"

namespace kantiro::gui {

class TStageForm;

// What the main window's stage view shows of the open song, kept while the view exists.
struct TStageFeed {
    TStageForm* Form = nullptr;
    AStageLines Lines;
};

}  // namespace kantiro::gui
