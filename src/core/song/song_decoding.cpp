#include "song/song_decoding.h"

#include "song/decoder.h"
#include "song/time/tempo_map.h"

namespace kantiro {

void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings)
{
    DecodeMidiFile(song, FileToOpen, settings);
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    song.gCurrTimeZone = 0;
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
}

}  // namespace kantiro
