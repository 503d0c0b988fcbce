#include "song/time/tempo_change.h"

#include "common/rounding.h"
#include "song/midi_error.h"
#include "song/time/tempo_map.h"
#include "song/track_order.h"

#include <vector>

namespace kantiro {

namespace {

int32_t TempoOf(const TypMidiEvent& e)
{
    const auto* b = reinterpret_cast<const uint8_t*>(e.Meta.data());
    const int32_t value = b[0] << 16 | b[1] << 8 | b[2];
    return value == 0 ? 500000 : value;  // as the decoder reads a zero tempo
}

int32_t Microseconds(int bpm)
{
    return static_cast<int32_t>(RoundHalfEven(60000000.0 / bpm));
}

// A tempo event holds microseconds per quarter note in three bytes (at most 16,777,215, about
// 3.58 beats per minute); the tempo list holds whole beats per minute in 16 bits.
constexpr int kSlowestTempo = 4;
constexpr int kFastestTempo = 65535;
constexpr int kDefaultBpm = 120;

void CheckTempoRange(int newBpm)
{
    if (newBpm < kSlowestTempo)
        throw EMidiError(QStringLiteral("Das Tempo kann nicht auf %1 Schläge pro Minute gesenkt werden!").arg(newBpm));
    if (newBpm > kFastestTempo)
        throw EMidiError(QStringLiteral("Das Tempo kann nicht auf %1 Schläge pro Minute erhöht werden!").arg(newBpm));
}

}  // namespace

void ChangeTempo(TSong& song, int Diff)
{
    struct TTempoEvent {
        int32_t SongPosition = -1;
        PtrMidiEvent Event = nullptr;
        int NewBpm = 0;
    };
    std::vector<TTempoEvent> changes;
    std::vector<int> tracks;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        for (PtrMidiEvent e = song.MidiTrack[static_cast<size_t>(t)].TrkFirstEvent->NextEvent; e; e = e->NextEvent) {
            if (e->Command != kCommandMeta || e->MType != kMetaTempo || e->Meta.size() < 3)
                continue;
            const int bpm = static_cast<uint16_t>(RoundHalfEven(60000000.0 / TempoOf(*e)));
            const int newBpm = bpm + Diff;
            CheckTempoRange(newBpm);
            changes.push_back({e->Position, e, newBpm});
            tracks.push_back(t);
        }
    }
    if (changes.empty() && song.NumberOfSourceTracks > 0 && Diff != 0) {
        // The song plays at the tempo a song without tempo events has.
        const int newBpm = kDefaultBpm + Diff;
        CheckTempoRange(newBpm);
        TMyTrack& first = song.MidiTrack[0];
        PtrMidiEvent event = NewMetaEvent(song, kMetaTempo, 0, std::string(3, '\0'));
        song.InsertEventAfter(first, first.TrkFirstEvent, event);
        ++first.TrkEventCounter;
        changes.push_back({0, event, newBpm});
        tracks.push_back(0);
    }
    for (const TTempoEvent& change : changes) {
        const int32_t microseconds = Microseconds(change.NewBpm);
        change.Event->Meta[0] = static_cast<char>(microseconds >> 16 & 0xFF);
        change.Event->Meta[1] = static_cast<char>(microseconds >> 8 & 0xFF);
        change.Event->Meta[2] = static_cast<char>(microseconds & 0xFF);
    }
    // The tempo list holds the events in the order the decoder gave them.
    const auto count = OrderAcrossTracks(changes, static_cast<int32_t>(changes.size()), tracks);
    changes.resize(static_cast<size_t>(count));
    // A default entry in front of the list stands for the start of the song, not for an event.
    int index = -1;
    if (!changes.empty() && song.TempoArray[0].SongPosition != changes.front().SongPosition)
        index = 0;
    song.TempoArrayCounter = -1;
    for (const TTempoEvent& change : changes) {
        ++song.TempoArrayCounter;
        ++index;
        if (index < song.TempoArrayElements) {
            song.TempoArray[static_cast<size_t>(index)].Tempo = static_cast<uint16_t>(change.NewBpm);
            song.TempoArray[static_cast<size_t>(index)].TempoLongInt = Microseconds(change.NewBpm);
        }
    }
}

bool ApplyTempoDifference(TSong& song, int difference, int& PrevTempoDiff)
{
    if (difference == PrevTempoDiff)
        return false;
    ChangeTempo(song, difference - PrevTempoDiff);
    PrevTempoDiff = difference;
    SetTimeZones(song);
    SetTimePositions(song);
    return true;
}

}  // namespace kantiro
