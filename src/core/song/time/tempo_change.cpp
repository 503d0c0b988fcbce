#include "song/time/tempo_change.h"

#include "common/rounding.h"
#include "song/midi_error.h"
#include "song/time/tempo_map.h"
#include "song/track_order.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QCoreApplication>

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
constexpr double kMostMicroseconds = 16777215.0;

void CheckTempoRange(int newBpm)
{
    if (newBpm < kSlowestTempo)
        throw EMidiError(
            QCoreApplication::translate("TempoChange", "Das Tempo kann nicht auf %1 Schläge pro Minute gesenkt werden!")
                .arg(newBpm));
    if (newBpm > kFastestTempo)
        throw EMidiError(
            QCoreApplication::translate("TempoChange", "Das Tempo kann nicht auf %1 Schläge pro Minute erhöht werden!")
                .arg(newBpm));
}

}  // namespace

namespace {

struct TNewTempo {
    int Bpm = 0;
    int32_t Microseconds = 0;
};

// Rewrites every tempo event of every track with `next(its microseconds per quarter)`, which
// throws when a tempo cannot be; `missing` is the tempo a song without any tempo event gets
// at its start (none: it gets none). The tempo list follows.
template <typename TNext>
void RewriteTempi(TSong& song, TNext next, std::optional<TNewTempo> missing)
{
    struct TTempoEvent {
        int32_t SongPosition = -1;
        PtrMidiEvent Event = nullptr;
        TNewTempo New;
    };
    std::vector<TTempoEvent> changes;
    std::vector<int> tracks;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        for (PtrMidiEvent e = song.MidiTrack[static_cast<size_t>(t)].TrkFirstEvent->NextEvent; e; e = e->NextEvent) {
            if (e->Command != kCommandMeta || e->MType != kMetaTempo || e->Meta.size() < 3)
                continue;
            changes.push_back({e->Position, e, next(TempoOf(*e))});
            tracks.push_back(t);
        }
    }
    if (changes.empty() && song.NumberOfSourceTracks > 0 && missing) {
        // The song plays at the tempo a song without tempo events has.
        TMyTrack& first = song.MidiTrack[0];
        PtrMidiEvent event = NewMetaEvent(song, kMetaTempo, 0, std::string(3, '\0'));
        song.InsertEventAfter(first, first.TrkFirstEvent, event);
        ++first.TrkEventCounter;
        changes.push_back({0, event, *missing});
        tracks.push_back(0);
    }
    for (const TTempoEvent& change : changes) {
        const int32_t microseconds = change.New.Microseconds;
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
            song.TempoArray[static_cast<size_t>(index)].Tempo = static_cast<uint16_t>(change.New.Bpm);
            song.TempoArray[static_cast<size_t>(index)].TempoLongInt = change.New.Microseconds;
        }
    }
}

TNewTempo ByBpm(int newBpm)
{
    CheckTempoRange(newBpm);
    return {newBpm, Microseconds(newBpm)};
}

}  // namespace

void ChangeTempo(TSong& song, int Diff)
{
    const auto next = [Diff](int32_t microseconds) {
        return ByBpm(static_cast<uint16_t>(RoundHalfEven(60000000.0 / microseconds)) + Diff);
    };
    RewriteTempi(song, next, Diff != 0 ? std::optional<TNewTempo>(ByBpm(kDefaultBpm + Diff)) : std::nullopt);
}

void ScaleTempo(TSong& song, int percent)
{
    const auto next = [percent](int32_t microseconds) {
        const double scaled = RoundHalfEven(microseconds * 100.0 / percent);
        if (scaled > kMostMicroseconds)
            throw EMidiError(
                QCoreApplication::translate("TempoChange", "Das Tempo kann nicht auf %1 % gesenkt werden!").arg(percent));
        const auto newMicroseconds = static_cast<int32_t>(std::max(scaled, 1.0));
        const double bpm = RoundHalfEven(60000000.0 / newMicroseconds);
        if (bpm > kFastestTempo)
            throw EMidiError(
                QCoreApplication::translate("TempoChange", "Das Tempo kann nicht auf %1 % erhöht werden!").arg(percent));
        return TNewTempo{static_cast<int>(bpm), newMicroseconds};
    };
    if (percent == 100)
        return;
    RewriteTempi(song, next, next(Microseconds(kDefaultBpm)));
    SetTimeZones(song);
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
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
