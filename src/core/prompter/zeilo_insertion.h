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
// Returns the event of the last byte placed, or the track's head when none was.
PtrMidiEvent InsertZeiloStream(TSong& song, const TSettings& settings, const std::vector<uint8_t>& bytes);

// The cursor commands of song.LyricsWorkArray from the pending hit point on, each byte k of a
// command at its hit point's tick + k * ZeiloDeltaTicks, walking on from the download's last
// byte. The walk never goes back: a command due before events already passed lands at the
// current place, so that the player, which sends in list order, never splits the download.
void InsertRemainingCursorCommands(TSong& song, const TSettings& settings, int pendingHitPoint,
                                   PtrMidiEvent downloadEnd);

}  // namespace kantiro
