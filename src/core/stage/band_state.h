#pragma once

#include "stage/stage_lines.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kantiro {

// What the band's page shows: the stage view's content, for a browser. The page gets the
// whole state on every change, so a page that connects late or reconnects is right at once.
struct TBandView {
    QString Title;
    AStageLines Lines;
    int32_t LengthMs = 0;
    TStagePosition At;
    int32_t Ms = 0;
    bool Playing = false;
    QString NextTitle;  // the set list's next song, empty at its end or without a list
    QString Notice;     // e.g. "Nochmal drücken: nächster Titel …"
    bool Remote = false;  // the page may start, stop and change songs
};

// The state as compact JSON (UTF-8): the title, the current line with its chords and heading,
// the next line, the count-in, elapsed time (whole seconds, as the stage view counts) and
// length, the next title once it is due, the notice and whether remote control is allowed.
QByteArray BandStateMessage(const TBandView& view);

}  // namespace kantiro
