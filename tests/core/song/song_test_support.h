#pragma once

#include "common/qstring_printer.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/song.h"
#include "song/time/tempo_map.h"

#include <QString>

#include <string>
#include <vector>

namespace kantiro::test {

// All events of a track after its head, in list order.
inline std::vector<PtrMidiEvent> EventsOf(const TMyTrack& track)
{
    std::vector<PtrMidiEvent> events;
    for (PtrMidiEvent e = track.TrkFirstEvent ? track.TrkFirstEvent->NextEvent : nullptr; e; e = e->NextEvent)
        events.push_back(e);
    return events;
}

// The lyric events of the lyrics track as (position, text) pairs.
inline std::vector<std::pair<int32_t, std::string>> LyricEventsOf(TSong& song)
{
    std::vector<std::pair<int32_t, std::string>> lyrics;
    for (PtrMidiEvent e : EventsOf(song.LyricsTrack()))
        if (e->IsLyric())
            lyrics.emplace_back(e->Position, e->Meta);
    return lyrics;
}

// Decodes bytes and builds the time map, as opening does before the lyrics are read.
inline void DecodeWithTimeMap(TSong& song, const std::string& bytes, const TSettings& settings = TSettings())
{
    DecodeMidiBytes(song, bytes, settings);
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
}

inline QString SharedDir()
{
    return QString::fromUtf8(KANTIRO_SHARED_DIR);
}

}  // namespace kantiro::test
