/*
 * Runs the decoder on a file or on bytes in memory, then builds the time map in a fixed order:
 * tempo and metre lists are completed before the zones are set, and the zones before time
 * positions are computed.
 */
#include "song/song_decoding.h"

#include "song/decoder.h"
#include "song/time/tempo_map.h"

namespace kantiro {

namespace {

void BuildTimeMap(TSong& song)
{
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    song.gCurrTimeZone = 0;
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
}

}  // namespace

void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings)
{
    DecodeMidiFile(song, FileToOpen, settings);
    BuildTimeMap(song);
}

void DecodeBytesAndBuildTimeMap(TSong& song, std::string_view bytes, const TSettings& settings)
{
    DecodeMidiBytes(song, bytes, settings);
    BuildTimeMap(song);
}

}  // namespace kantiro
