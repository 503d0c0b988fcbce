#pragma once

#include "song/song.h"

#include <QString>

namespace kantiro {

struct TSettings;

// What one press of the capture key did.
struct TCaptureStep {
    bool EndCapture = false;  // the last line was reached: the capture ends, playback goes on
    QString Hint;             // "Line: <current index> of <line count>"
};

// Live timing: one press of the space bar while the song plays stamps the line after
// `CurrentLine` with `SongPositionTicks` and makes it current. When that line is not sung
// (a blank, info or chord line) the capture goes on by itself and stamps the following lines
// 4 ticks apart, up to the next sung line, so one press per sung line is enough. Each stamp
// takes its position text counted from the zone of the last displayed position.
// Sets TimingChanged; the caller writes the timing into the song when the capture ends.
TCaptureStep CaptureNextLine(TSong& song, const TSettings& settings, int& CurrentLine, int32_t SongPositionTicks);

}  // namespace kantiro
