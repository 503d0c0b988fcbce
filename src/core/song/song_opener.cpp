#include "song/song_opener.h"

#include "common/user_prompt.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/tempo_map.h"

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

TOpenResult OpenSong(TSong& song, const QString& FileToOpen, const TSettings& settings, IUserPrompt& /*prompt*/)
{
    if (song.MidiFileLoaded) {
        ClearMidiMemory(song);
        song.MidiFileLoaded = false;
    }
    TOpenResult result;
    try {
        DecodeAndBuildTimeMap(song, FileToOpen, settings);
        song.LyricsOffset = 0;
        for (TMyTrack& track : song.MidiTrack)
            track.TrkPlayEvent = track.TrkFirstEvent;
        song.MidiFileLoaded = true;
        result.Loaded = true;
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = QStringLiteral("Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    if (!result.Loaded) {
        ClearMidiMemory(song);
        song.MidiFileLoaded = false;
    }
    return result;
}

}  // namespace kantiro
