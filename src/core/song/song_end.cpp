/*
 * Lengthens a song. Tempo and metre entries at the old closing tick (end plus one) move to the new
 * one, and end-of-track events move to the new end. Zones and times are then rebuilt.
 */
#include "song/song_end.h"

#include "song/time/tempo_map.h"

namespace kantiro {

namespace {

template <typename AEntries>
void MoveClosingEntries(AEntries& entries, int32_t oldClosing, int32_t newClosing)
{
    for (auto& entry : entries)
        if (entry.SongPosition == oldClosing)
            entry.SongPosition = newClosing;
}

}  // namespace

void ExtendSongEnd(TSong& song, int32_t newMaxSongPosition)
{
    if (newMaxSongPosition <= song.MaxSongPosition)
        return;
    // Example: an end of 1000 makes 1001 the closing tick; extending to 1500 moves entries at 1001
    // to 1501.
    const int32_t oldClosing = song.MaxSongPosition + 1;
    const int32_t newClosing = newMaxSongPosition + 1;
    MoveClosingEntries(song.TempoArray, oldClosing, newClosing);
    MoveClosingEntries(song.TimeSignArray, oldClosing, newClosing);
    for (TMyTrack& track : song.MidiTrack)
        if (track.TrkLastEvent && track.TrkLastEvent->IsEndOfTrack())
            track.TrkLastEvent->Position = newMaxSongPosition;
    song.MaxSongPosition = newMaxSongPosition;
    SetTimeZones(song);
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
}

}  // namespace kantiro
