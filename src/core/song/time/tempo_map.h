#pragma once

#include "song/song.h"

namespace kantiro {

// Fills the unused entries of the decoded tempo and metre lists (defaults at the start,
// copies of the entry before at the closing position MaxSongPosition + 1).
void CompleteTempoAndMetreLists(TSong& song);

// Rebuilds TimeZoneArray and MaxSongPositionMeasure from the tempo and metre lists.
// Throws EMidiError when the time base or a metre leaves a beat without ticks.
void SetTimeZones(TSong& song);

// Gives every event its TimePosition and the song its SongLength.
void SetTimePositions(TSong& song);

// The closing zone starts one millisecond after the last event.
void ApplyClosingZoneTime(TSong& song);

// The time in milliseconds of a position, as SetTimePositions gives it to an event there.
int32_t TimeOfPosition(const TSong& song, int32_t position);

// The position of a time in milliseconds: the zone whose time range holds it, else the last.
int32_t TimeToSongPosition(const TSong& song, int32_t time);

// Index of the zone that holds the position: the zone whose range contains it, else the
// closing zone (also for negative positions).
int FindTimeZone(const TSong& song, int32_t position, int startZone = 0);

}  // namespace kantiro
