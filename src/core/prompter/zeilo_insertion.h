#pragma once

#include "settings/settings.h"
#include "song/song.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// These walk the prompter track once from its head and link new events in front of the first
// later event, never after the track's last event; each new event is counted.

// The two marker notes a Yamaha Tyros needs: a note on at tick 3 and its release at tick 6.
void InsertYamahaMarkers(TSong& song, const TSettings& settings);

// Byte i at tick (i + 1) * ZeiloDeltaTicks; bytes due at or after the track's end are dropped.
void InsertZeiloStream(TSong& song, const TSettings& settings, const std::vector<uint8_t>& bytes);

// The cursor commands of song.LyricsWorkArray from the pending hit point on, each byte k of a
// command at its hit point's tick + k * ZeiloDeltaTicks. The walk never goes back: a command
// due before events already passed lands at the current place.
void InsertRemainingCursorCommands(TSong& song, const TSettings& settings, int pendingHitPoint);

}  // namespace kantiro
