#pragma once

#include "song/song.h"

#include <QString>

namespace kantiro {

struct TMeasureBeatTicks {
    int64_t Measure = 1;
    int64_t Beat = 1;
    int64_t Ticks = 0;
};

// Measure, beat and tick of a song position, from the time zones.
TMeasureBeatTicks MeasureBeatTicksAt(const TSong& song, int32_t position);

// The same, counted from a given time zone (the position may lie outside it).
TMeasureBeatTicks MeasureBeatTicksInZone(const TSong& song, int zoneIndex, int32_t position);

// Number of decimal digits of the time base: the width of the tick field of a stamp.
int TickDigits(uint16_t timeBase);

// Width of the measure field of a stamp: four digits once the song reaches measure 1000.
int MeasureDigits(const TSong& song);

// Width of a position stamp: measure, two beat digits and the tick digits, joined by points.
int StampWidth(const TSong& song);

// The position stamp, e.g. 001.01.000.
QString SongPositionToMTC(const TSong& song, int32_t SongPos);

// The stamp a timing capture gives a line, counted from the zone of the last displayed
// position: the stamp's fields joined by colons, e.g. 012:03:240.
QString CaptureStampText(const TSong& song, int zoneIndex, int32_t SongPos);

// The measure and beat caption, e.g. "1:01".
QString MeasureBeatCaption(int64_t measure, int64_t beat);

// The time text of the position slider's hint, e.g. 1:05.030, 5.030 s, 30 ms.
QString PosSliderHintText(int64_t milliseconds);

}  // namespace kantiro
