#pragma once

// Private to its room.

#include "stage/stage_lines.h"

#include <QString>

namespace kantiro::gui {

class TStageForm;

// What the main window's stage view and the band's pages show of the open song, kept while
// either is there.
struct TStageFeed {
    TStageForm* Form = nullptr;
    AStageLines Lines;
    QString Title;  // the song's title, found once per song
};

}  // namespace kantiro::gui
