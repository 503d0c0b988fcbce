/*
 * Converts a player time in milliseconds into a tick position, a measure and beat, and a current
 * lyric line through the song's time zones. Each zone starts at Time ms and SongPosition ticks and
 * runs at TempoComp ms per tick. UpdatePositionDisplay writes the zone, tempo and tick position
 * back into the song and reports what the display must change. DisplayedLineAt is the read-only
 * line lookup of the display timer, using the same ShownLine rule.
 */
#include "song/time/position_display.h"

#include "common/rounding.h"

#include <cmath>

namespace kantiro {

namespace {

// Linear scan for Time[i] <= pos < Time[i+1]. Any time not inside such a pair lands in the last
// zone. For example, with zones at 0, 1000 and 3000 ms, 1500 gives zone 1, while 5000 and -10 both
// give zone 2.
int ZoneOfTime(const TSong& song, int32_t pos)
{
    const int last = song.TimeZoneArrayElements - 1;
    for (int i = 0; i < last; ++i)
        if (song.TimeZoneArray[static_cast<size_t>(i)].Time <= pos && song.TimeZoneArray[static_cast<size_t>(i) + 1].Time > pos)
            return i;
    return std::max(last, 0);
}

// The line whose position is reached at `threshold` and not yet the next one's, else the last.
int LineAt(const TSong& song, int64_t threshold)
{
    // With no lines this returns -1, so the callers test the line count first.
    const int count = static_cast<int>(song.LyricsLineCount());
    for (int j = 0; j + 1 < count; ++j)
        if (song.LyricsArray[static_cast<size_t>(j)].SongPosition <= threshold &&
            song.LyricsArray[static_cast<size_t>(j) + 1].SongPosition > threshold)
            return j;
    return count - 1;
}

int32_t RoundedTicks(double value)
{
    // Clamped to the int32 range so the cast cannot overflow.
    return static_cast<int32_t>(std::clamp<double>(RoundHalfEven(value), INT32_MIN, INT32_MAX));
}

// The line the display shows at `ticks` of a zone with `tempoComp` ms per tick.
int ShownLine(const TSong& song, int32_t ticks, float tempoComp, int32_t lyricsOffset)
{
    // The 50 ms lead and the offset are turned into ticks of the zone. For example, ticks 1000,
    // TempoComp 2 and lyricsOffset 100 give 25 + 50, so the line is chosen at tick 1075.
    const int64_t lead = RoundedTicks(50.0 / tempoComp);
    const int64_t offset = RoundedTicks(lyricsOffset / static_cast<double>(tempoComp));
    const int64_t shown = int64_t(ticks) + lead + offset;
    return shown >= song.LyricsArray[0].SongPosition ? LineAt(song, shown) : 0;
}

}  // namespace

int DisplayedLineAt(const TSong& song, int32_t pos, int32_t lyricsOffset)
{
    // Both arrays are indexed below without further checks.
    if (song.TimeZoneArrayElements <= 0 || song.LyricsLineCount() == 0)
        return -1;
    const TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(ZoneOfTime(song, pos))];
    // A zone with TempoComp of 0 or less counts 1 ms per tick, avoiding a division by zero.
    const float tempoComp = zone.TempoComp > 0 ? zone.TempoComp : 1.0f;
    // For example, a zone at Time 1000 ms and SongPosition 480 with TempoComp 0.5 gives, at 1200
    // ms, 200 / 0.5 + 480 = 880 ticks.
    const int32_t ticks = RoundedTicks(static_cast<double>(int64_t(pos) - zone.Time) / tempoComp) + zone.SongPosition;
    return ShownLine(song, ticks, tempoComp, lyricsOffset);
}

TPositionDisplay UpdatePositionDisplay(TSong& song, int32_t pos, TPositionVariant variant, int currentLine,
                                       bool followLines, int32_t lyricsOffset)
{
    TPositionDisplay result;
    if (song.TimeZoneArrayElements <= 0)
        return result;
    const int z = ZoneOfTime(song, pos);
    const TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(z)];
    // gCurrTimeZone survives between calls, so TempoChanged is reported only when the zone differs
    // from the previous call's.
    if (z != song.gCurrTimeZone) {
        song.gCurrTimeZone = z;
        song.gCurrTempo = zone.Tempo;
        result.TempoChanged = true;
    }
    const float tempoComp = zone.TempoComp > 0 ? zone.TempoComp : 1.0f;
    // Only seeking moves SongPositionTicks by the offset. The display timer applies lead and
    // offset to the line choice alone.
    const int64_t shifted = int64_t(pos) + (variant == TPositionVariant::Seek ? lyricsOffset : 0);
    song.SongPositionTicks = RoundedTicks(static_cast<double>(shifted - zone.Time) / tempoComp) + zone.SongPosition;

    const size_t lines = song.LyricsLineCount();
    if (lines > 0) {
        const int32_t first = song.LyricsArray[0].SongPosition;
        const auto change = [&](int j) {
            // NewCurrentLine stays -1 when the line is already current.
            if (j != currentLine)
                result.NewCurrentLine = j;
        };
        switch (variant) {
        case TPositionVariant::Winding:
            if (song.SongPositionTicks < first)
                result.NewCurrentLine = 0;  // before the first line the list shows its start
            else if (followLines)
                change(LineAt(song, song.SongPositionTicks));
            break;
        case TPositionVariant::Seek:
            // Before the first line the list shows its start, as winding does.
            song.LyricsArrayCounter = song.SongPositionTicks >= first ? LineAt(song, song.SongPositionTicks) : 0;
            change(song.LyricsArrayCounter);
            break;
        case TPositionVariant::Display:
            if (followLines)
                change(ShownLine(song, song.SongPositionTicks, tempoComp, lyricsOffset));
            break;
        }
    }

    // Measure and beat in single precision, as the caption has always counted them.
    const float start = zone.TS_Denominator == 8 ? static_cast<float>(zone.Ticks) / static_cast<float>(song.TimeBase / 2)
                                                 : static_cast<float>(zone.Ticks) / static_cast<float>(song.TimeBase);
    // Microseconds per quarter scaled to the beat's note value. For example, 500000 in x/4 is
    // 500000 µs per beat, so 1500 ms into the zone adds 3 beats.
    const float beatLength = static_cast<float>(zone.TempoLongInt) * 4.0f / std::max<float>(zone.TS_Denominator, 1);
    const float beats = static_cast<float>(pos - zone.Time) * 1000.0f / beatLength + start;
    const int64_t numerator = std::max<int64_t>(zone.TS_Numerator, 1);
    // For example, 4 beats per measure, 6.5 beats and a zone at measure 1, beat 1 give beat 6 % 4
    // + 1 = 3 and measure 1 + 1 = 2.
    int64_t beat = static_cast<int64_t>(std::trunc(beats)) % numerator + zone.Beat;
    int64_t measure = static_cast<int64_t>(std::trunc(beats / static_cast<float>(numerator))) + zone.Measure;
    // Carries a beat pushed past the numerator by the zone's own start beat. For example, zone
    // beat 3 plus 2 beats gives 5, so the measure goes up by 1 and the beat becomes 1.
    if (beat > numerator) {
        measure += beat / numerator;
        beat %= numerator;
    }
    result.Measure = measure;
    result.Beat = beat;
    return result;
}

}  // namespace kantiro
