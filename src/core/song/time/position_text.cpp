/*
 * Turns a tick position into measure, beat and tick counted from a time zone, and formats such
 * triples as texts. These are the dotted stamp, the colon capture stamp, the measure and beat
 * caption, and the slider's time hint. The stamp field widths come from TickDigits and
 * MeasureDigits, so every stamp of one song has the same width.
 */
#include "song/time/position_text.h"

#include "song/time/tempo_map.h"

#include <string>

namespace kantiro {

TMeasureBeatTicks MeasureBeatTicksAt(const TSong& song, int32_t position)
{
    return MeasureBeatTicksInZone(song, FindTimeZone(song, position), position);
}

TMeasureBeatTicks MeasureBeatTicksInZone(const TSong& song, int zoneIndex, int32_t position)
{
    const TTimeZone& zone = song.TimeZoneArray[static_cast<size_t>(zoneIndex)];
    // A position before the zone's start counts as the start itself.
    const int64_t d = std::max<int64_t>(0, int64_t(position) - zone.SongPosition);
    // Ticks per beat from the denominator. For example, time base 480 gives 480 in x/4 and 240 in
    // x/8.
    const int64_t beatTicks = zone.TS_Denominator ? song.TimeBase * 4 / zone.TS_Denominator : 0;
    if (beatTicks == 0 || zone.TS_Numerator == 0)
        return {zone.Measure, zone.Beat, zone.Ticks};  // the time map refuses such songs
    // For example, time base 480 in 4/4 from measure 1, beat 1, tick 0 with d = 2000: 4 whole
    // beats give measure 2, beat 1, and the remaining 80 ticks give tick 80.
    TMeasureBeatTicks pos{zone.Measure + (d / beatTicks) / zone.TS_Numerator,
                          zone.Beat + (d / beatTicks) % zone.TS_Numerator, zone.Ticks + d % beatTicks};
    // The zone's start ticks plus the remainder can reach a whole quarter. Each full time base is
    // one beat, or two beats in x/8.
    while (pos.Ticks >= song.TimeBase) {
        pos.Beat += zone.TS_Denominator == 8 ? 2 : 1;
        pos.Ticks -= song.TimeBase;
    }
    // Beats pushed past the numerator by that carry or by the zone's start beat move into the next
    // measure.
    while (pos.Beat > zone.TS_Numerator) {
        ++pos.Measure;
        pos.Beat -= zone.TS_Numerator;
    }
    return pos;
}

int TickDigits(uint16_t timeBase)
{
    // For example, 96 gives 2, 480 and 960 give 3, and 15360 gives 5.
    if (timeBase < 10)
        return 1;
    if (timeBase < 100)
        return 2;
    if (timeBase < 1000)
        return 3;
    if (timeBase < 10000)
        return 4;
    return 5;
}

int MeasureDigits(const TSong& song)
{
    return song.MaxSongPositionMeasure >= 1000 ? 4 : 3;
}

int StampWidth(const TSong& song)
{
    // For example, 3 + 2 + 3 + 2 = 10 characters for 001.01.000 with time base 480.
    return MeasureDigits(song) + 2 + TickDigits(song.TimeBase) + 2;
}

QString SongPositionToMTC(const TSong& song, int32_t SongPos)
{
    const TMeasureBeatTicks pos = MeasureBeatTicksAt(song, SongPos);
    const int d = TickDigits(song.TimeBase);
    // The same width as StampWidth.
    const int width = d + 4 + MeasureDigits(song);
    // Padding is applied to the whole text built so far, so a wide beat takes room from the measure.
    // Built in a short std::string: every line of a song gets its stamp when the song opens.
    const auto padded = [](std::string text, size_t size) {
        return text.size() < size ? text.insert(0, size - text.size(), '0') : text;
    };
    // Measure 1, beat 1, tick 0 at time base 480 build "1.000", then "01.000", then "1.01.000",
    // and finally "001.01.000".
    std::string text = std::to_string(pos.Beat) + '.' + padded(std::to_string(pos.Ticks), static_cast<size_t>(d));
    text = std::to_string(pos.Measure) + '.' + padded(std::move(text), static_cast<size_t>(d) + 3);
    text = padded(std::move(text), static_cast<size_t>(width));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString CaptureStampText(const TSong& song, int zoneIndex, int32_t SongPos)
{
    const TMeasureBeatTicks pos = MeasureBeatTicksInZone(song, zoneIndex, SongPos);
    const QChar zero(u'0');
    // QString::arg pads to the field width but never cuts, so a larger value widens the stamp.
    return QStringLiteral("%1:%2:%3")
        .arg(pos.Measure, MeasureDigits(song), 10, zero)
        .arg(pos.Beat, 2, 10, zero)
        .arg(pos.Ticks, TickDigits(song.TimeBase), 10, zero);
}

QString MeasureBeatCaption(int64_t measure, int64_t beat)
{
    // Only the beat is padded to two digits.
    return QStringLiteral("%1:%2").arg(measure).arg(beat, 2, 10, QChar(u'0'));
}

QString PosSliderHintText(int64_t milliseconds)
{
    // For example, 125007 ms gives m 2, s 5 and ms 7, which is "2:05.007". Exactly 60000 ms gives
    // "1:00.000".
    const int64_t ms = milliseconds % 1000;
    const int64_t s = (milliseconds % 60000) / 1000;
    const int64_t m = milliseconds / 60000;
    const QChar zero(u'0');
    if (m > 0)
        return QStringLiteral("%1:%2.%3").arg(m).arg(s, 2, 10, zero).arg(ms, 3, 10, zero);
    if (s > 0)
        return QStringLiteral("%1.%2 s").arg(s).arg(ms, 3, 10, zero);
    return QStringLiteral("%1 ms").arg(ms);
}

}  // namespace kantiro
