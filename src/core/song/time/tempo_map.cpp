/*
 * Builds the song's time map, zones that each start where tempo or metre changes, and converts
 * ticks to milliseconds and back with it. CompleteTempoAndMetreLists fills the unused
 * (SongPosition -1) entries of the decoded tempo and metre lists. SetTimeZones merges both lists
 * into zones that hold a start tick, tempo, milliseconds per tick, measure, beat, tick and start
 * time. SetTimePositions times every event from those zones, and ApplyClosingZoneTime needs the
 * SongLength it leaves. Failures throw EMidiError.
 */
#include "song/time/tempo_map.h"

#include "common/rounding.h"
#include "song/midi_error.h"

#include <limits>

#include <QCoreApplication>

namespace kantiro {

namespace {

// The text is translated at the throw; the messages below are only marked for translation, in the
// same context, so the lookup finds them.
[[noreturn]] void FailTimeMap(const char* message)
{
    throw EMidiError(QCoreApplication::translate("TempoMap", message));
}

const char* const kNoTicksPerBeat =
    QT_TRANSLATE_NOOP("TempoMap", "Fehler in der MidiDatei: Die Zeitbasis oder Taktart ergibt keine Ticks pro Schlag!");
const char* const kSongTooLong = QT_TRANSLATE_NOOP("TempoMap", "Fehler in der MidiDatei: Das Lied ist zu lang!");

// Microseconds per quarter note, as a MIDI tempo event holds it; 500000 is the 120 beats per
// minute set beside it.
constexpr int32_t kDefaultTempoLongInt = 500000;

// TimeBase ticks per quarter times 4 / denominator: a TimeBase of 480 gives 480 for a quarter beat
// and 240 for an eighth. A zero denominator, or a quotient truncated to 0, throws.
int32_t TicksPerBeat(const TSong& song, uint8_t denominator)
{
    const int32_t ticks = denominator == 0 ? 0 : song.TimeBase * 4 / denominator;
    if (ticks == 0)
        FailTimeMap(kNoTicksPerBeat);
    return ticks;
}

struct TMusicalPosition {
    int64_t Measure;
    int64_t Beat;
    int64_t Ticks;
};

// Measure, beat and tick of a position d ticks after the start of zone `from`; the carry of
// whole quarter notes into beats follows the metre of zone `next`.
TMusicalPosition Advance(const TSong& song, const TTimeZone& from, int64_t d, uint8_t nextDenominator)
{
    const int64_t beatTicks = TicksPerBeat(song, from.TS_Denominator);
    if (from.TS_Numerator == 0)
        FailTimeMap(kNoTicksPerBeat);
    // Whole beats of d move measure and beat within the zone's metre, and the rest adds to its
    // tick offset. With TimeBase 480 in 4/4, from 1.1.0, d = 2400 is 5 beats: measure 2, beat 2.
    TMusicalPosition pos{from.Measure + (d / beatTicks) / from.TS_Numerator,
                         from.Beat + (d / beatTicks) % from.TS_Numerator, from.Ticks + d % beatTicks};
    // The summed offset can reach a whole quarter. Each TimeBase ticks become one beat, or two
    // when the next zone's denominator is 8.
    while (pos.Ticks >= song.TimeBase) {
        pos.Beat += nextDenominator == 8 ? 2 : 1;
        pos.Ticks -= song.TimeBase;
    }
    while (pos.Beat > from.TS_Numerator) {
        ++pos.Measure;
        pos.Beat -= from.TS_Numerator;
    }
    return pos;
}

void SetTempoFields(TTimeZone& zone, const TSong& song, const TTempo& tempo)
{
    zone.Tempo = tempo.Tempo;
    zone.TempoLongInt = tempo.TempoLongInt;
    // Microseconds per quarter / 1000 / ticks per quarter: 500000 at TimeBase 480 is about 1.0417
    // ms per tick.
    zone.TempoComp = static_cast<float>(static_cast<double>(tempo.TempoLongInt) / 1000.0 / song.TimeBase);
}

void SetMetreFields(TTimeZone& zone, const TTimeSign& metre)
{
    zone.TS_Denominator = metre.Denominator;
    zone.TS_Numerator = metre.Numerator;
}

int32_t CheckedTime(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!FitsInt32(rounded))
        FailTimeMap(kSongTooLong);
    return static_cast<int32_t>(rounded);
}

}  // namespace

void CompleteTempoAndMetreLists(TSong& song)
{
    // The closing position one tick after the end must stay a valid position.
    if (song.MaxSongPosition == std::numeric_limits<int32_t>::max())
        FailTimeMap(kSongTooLong);
    const int32_t closing = song.MaxSongPosition + 1;
    ATempo& tempi = song.TempoArray;
    if (tempi[0].SongPosition == -1) {
        tempi[0].SongPosition = 0;
        tempi[0].Tempo = 120;
        tempi[0].TempoLongInt = tempi[0].OldTempoLongInt = tempi[0].OriginalTempoLongint = kDefaultTempoLongInt;
    }
    // Each unused entry after the first copies the entry before it, which may itself be such a
    // copy, and sits at the closing position. SetTimeZones therefore finds an entry past the last
    // tick in each list.
    for (size_t i = 1; i < tempi.size(); ++i) {
        if (tempi[i].SongPosition != -1)
            continue;
        tempi[i].OldTempoLongInt = tempi[i - 1].OldTempoLongInt;
        tempi[i].OriginalTempoLongint = tempi[i - 1].OriginalTempoLongint;
        tempi[i].Tempo = tempi[i - 1].Tempo;
        tempi[i].TempoLongInt = tempi[i - 1].TempoLongInt;
        tempi[i].SongPosition = closing;
    }
    ATimeSign& metres = song.TimeSignArray;
    if (metres[0].SongPosition == -1) {
        metres[0].Denominator = 4;
        metres[0].Numerator = 4;
        metres[0].SongPosition = 0;
    }
    for (size_t i = 1; i < metres.size(); ++i) {
        if (metres[i].SongPosition != -1)
            continue;
        metres[i]._32NotesInQNote = metres[i - 1]._32NotesInQNote;
        metres[i].Denominator = metres[i - 1].Denominator;
        metres[i].Numerator = metres[i - 1].Numerator;
        metres[i].TicksInMClick = metres[i - 1].TicksInMClick;
        metres[i].SongPosition = closing;
    }
}

void SetTimeZones(TSong& song)
{
    if (song.TimeBase == 0)
        FailTimeMap(kNoTicksPerBeat);
    if (song.MaxSongPosition == std::numeric_limits<int32_t>::max())
        FailTimeMap(kSongTooLong);
    const int32_t closing = song.MaxSongPosition + 1;
    // A list that does not start at tick 0 gets a default entry there (120 beats per minute, or
    // 4/4) and a raised count, so zone 0 starts at 0 with both.
    if (song.TempoArray[0].SongPosition != 0) {
        TTempo start;
        start.Beat = 1;
        start.Measure = 0;
        start.OldTempoLongInt = start.OriginalTempoLongint = start.TempoLongInt = kDefaultTempoLongInt;
        start.SongPosition = 0;
        start.Tempo = 120;
        start.Time = 0;
        song.TempoArray.insert(song.TempoArray.begin(), start);
        ++song.TempoArrayElements;
    }
    song.gCurrTempo = song.TempoArray[0].Tempo;
    if (song.TimeSignArray[0].SongPosition != 0) {
        TTimeSign start;
        start._32NotesInQNote = 8;
        start.Denominator = 4;
        start.Numerator = 4;
        start.SongPosition = 0;
        start.TicksInMClick = 24;
        song.TimeSignArray.insert(song.TimeSignArray.begin(), start);
        ++song.TimeSignArrayElements;
    }

    const ATempo& tempi = song.TempoArray;
    const ATimeSign& metres = song.TimeSignArray;
    ATimeZone zones(static_cast<size_t>(song.TempoArrayElements + song.TimeSignArrayElements));
    for (TTimeZone& zone : zones)
        zone.SongPosition = closing;

    size_t j = 0, i = 0, k = 0;
    // Merges the ascending lists until both reach an entry past MaxSongPosition, so each list must
    // hold one. Equal positions make one zone with both values. Otherwise the earlier entry opens
    // a zone and takes the other value from the entry before in the other list; that entry exists
    // because the first step always meets both lists at 0. Tempi at 0 and 960 with metres at 0 and
    // 1920 give zones at 0, 960 and 1920.
    do {
        const TTempo& t = tempi[j];
        const TTimeSign& s = metres[i];
        TTimeZone& zone = zones[k];
        if (t.SongPosition == s.SongPosition) {
            zone.SongPosition = t.SongPosition;
            SetTempoFields(zone, song, t);
            SetMetreFields(zone, s);
            ++i;
            ++j;
        } else if (t.SongPosition < s.SongPosition) {
            zone.SongPosition = t.SongPosition;
            SetTempoFields(zone, song, t);
            SetMetreFields(zone, metres[i - 1]);
            ++j;
        } else {
            zone.SongPosition = s.SongPosition;
            SetMetreFields(zone, s);
            SetTempoFields(zone, song, tempi[j - 1]);
            ++i;
        }
        ++k;
    } while (tempi[j].SongPosition <= song.MaxSongPosition || metres[i].SongPosition <= song.MaxSongPosition);

    // The count takes in one closing zone at MaxSongPosition + 1. The vector holds one zone more,
    // and both copy the last merged zone's tempo and metre.
    song.TimeZoneArrayElements = static_cast<int32_t>(k + 1);
    zones.resize(k + 2);
    for (size_t l = k; l < k + 2; ++l) {
        zones[l].SongPosition = closing;
        zones[l].Tempo = zones[l - 1].Tempo;
        zones[l].TempoComp = zones[l - 1].TempoComp;
        zones[l].TempoLongInt = zones[l - 1].TempoLongInt;
        zones[l].TS_Denominator = zones[l - 1].TS_Denominator;
        zones[l].TS_Numerator = zones[l - 1].TS_Numerator;
    }

    zones[0].Measure = 1;
    zones[0].Beat = 1;
    zones[0].Ticks = 0;
    zones[0].Time = 0;
    double elapsed = 0;  // summed in order, so every zone's time is rounded once
    for (size_t l = 1; l < static_cast<size_t>(song.TimeZoneArrayElements); ++l) {
        const TTimeZone& previous = zones[l - 1];
        TTimeZone& zone = zones[l];
        // Adds the ticks since the previous zone at that zone's rate: 960 ticks at 1.0417 ms add
        // 1000 ms.
        elapsed += static_cast<double>(int64_t(zone.SongPosition) - previous.SongPosition) *
                   static_cast<double>(previous.TempoComp);
        zone.Time = CheckedTime(elapsed);
        // Counted from the previous zone's start, with the beat carry following this zone's
        // denominator.
        const TMusicalPosition pos =
            Advance(song, previous, int64_t(zone.SongPosition) - previous.SongPosition, zone.TS_Denominator);
        if (pos.Measure > std::numeric_limits<uint16_t>::max())
            FailTimeMap(kSongTooLong);
        zone.Measure = static_cast<uint16_t>(pos.Measure);
        zone.Beat = static_cast<uint8_t>(pos.Beat);
        zone.Ticks = static_cast<uint16_t>(pos.Ticks);
    }

    // l stops at the first zone starting at or past MaxSongPosition, else at the closing zone. The
    // last tick's measure is counted from the zone before it.
    size_t l = 1;
    while (l + 1 < static_cast<size_t>(song.TimeZoneArrayElements) && zones[l].SongPosition < song.MaxSongPosition)
        ++l;
    const TMusicalPosition end = Advance(song, zones[l - 1], int64_t(song.MaxSongPosition) - zones[l - 1].SongPosition,
                                         zones[l].TS_Denominator);
    if (end.Measure > std::numeric_limits<int32_t>::max())
        FailTimeMap(kSongTooLong);
    song.MaxSongPositionMeasure = static_cast<int32_t>(end.Measure);
    song.TimeZoneArray = std::move(zones);
}

// Searches linearly from startZone; a hint that is out of range or past the position restarts the
// search at 0. With zones at 0, 960 and a closing zone at 2001, position 1000 gives 1, and 2001 or
// -5 give the closing zone.
int FindTimeZone(const TSong& song, int32_t position, int startZone)
{
    const int closingZone = song.TimeZoneArrayElements - 1;
    const ATimeZone& zones = song.TimeZoneArray;
    if (startZone > closingZone || startZone < 0 || zones[static_cast<size_t>(startZone)].SongPosition > position)
        startZone = 0;
    for (int z = startZone; z < closingZone; ++z)
        if (zones[static_cast<size_t>(z)].SongPosition <= position && position < zones[static_cast<size_t>(z) + 1].SongPosition)
            return z;
    return closingZone;
}

namespace {
// The zone's start time plus the rounded ticks into it at its rate. A zone at 960 ticks and 1000
// ms with 0.5 ms per tick gives 1020 for position 1000.
int32_t TimeInZone(const TSong& song, int zoneIndex, int32_t position)
{
    const TTimeZone& z = song.TimeZoneArray[static_cast<size_t>(zoneIndex)];
    const double offset =
        RoundHalfEven(static_cast<double>(int64_t(position) - z.SongPosition) * static_cast<double>(z.TempoComp));
    return CheckedTime(z.Time + offset);
}
}  // namespace

int32_t TimeOfPosition(const TSong& song, int32_t position)
{
    return position == 0 ? 0 : TimeInZone(song, FindTimeZone(song, position), position);
}

int32_t TimeToSongPosition(const TSong& song, int32_t time)
{
    if (time < 1)
        return 0;
    // Inverse of TimeInZone: the milliseconds into the zone are divided by its rate, added to its
    // start tick and clamped to 0..int32 max. A zone at 960 ticks and 1000 ms with 0.5 ms per tick
    // maps 1020 ms to tick 1000.
    const int last = song.TimeZoneArrayElements - 1;
    int k = last;
    for (int z = 0; z < last; ++z) {
        if (song.TimeZoneArray[static_cast<size_t>(z)].Time <= time && time < song.TimeZoneArray[static_cast<size_t>(z) + 1].Time) {
            k = z;
            break;
        }
    }
    const TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(k)];
    const double ticks = RoundHalfEven((time - zone.Time) / static_cast<double>(zone.TempoComp)) + zone.SongPosition;
    return static_cast<int32_t>(std::clamp<double>(ticks, 0, std::numeric_limits<int32_t>::max()));
}

void SetTimePositions(TSong& song)
{
    int32_t songLength = 0;
    for (TMyTrack& track : song.MidiTrack) {
        PtrMidiEvent e = track.TrkFirstEvent;
        if (!e)
            continue;
        // A track's first event gets time 0 without a lookup. Neither it nor events at tick 0
        // change songLength.
        e->TimePosition = 0;
        int zone = 0;  // events of a track mostly rise, so the search goes on from the last zone
        for (e = e->NextEvent; e; e = e->NextEvent) {
            if (e->Position == 0) {
                e->TimePosition = 0;
                continue;
            }
            zone = FindTimeZone(song, e->Position, zone);
            e->TimePosition = TimeInZone(song, zone, e->Position);
            songLength = std::max(songLength, e->TimePosition);
        }
    }
    song.SongLength = songLength;
}

void ApplyClosingZoneTime(TSong& song)
{
    // Must follow SetTimePositions. Each counted zone at the closing position starts at SongLength
    // + 1, held at int32 max so the sum cannot overflow.
    const int32_t closing = song.MaxSongPosition + 1;
    for (int32_t z = 0; z < song.TimeZoneArrayElements; ++z) {
        TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(z)];
        if (zone.SongPosition == closing)
            zone.Time = song.SongLength == std::numeric_limits<int32_t>::max() ? song.SongLength : song.SongLength + 1;
    }
}

}  // namespace kantiro
