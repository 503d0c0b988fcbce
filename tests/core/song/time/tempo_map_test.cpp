/*
 * Tests the tempo map that DecodeWithTimeMap builds: its defaults, tempo and metre events merged
 * from every track, time zones with their measure, beat and start in milliseconds, and refusal of
 * songs whose beat holds no tick. It also checks the measure.beat.tick stamps, captions and slider
 * hints of position_text. Songs are format 0 files built by MakeSong, and event times are read
 * back with TimeOfEventAt.
 */
#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "song/midi_error.h"
#include "song/time/position_text.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Tempo meta bytes in microseconds per quarter, big-endian: 1000000 gives 0x0F 0x42 0x40, which is
// 60 quarters a minute.
std::string Tempo(int microseconds)
{
    return {static_cast<char>(microseconds >> 16), static_cast<char>(microseconds >> 8 & 0xFF),
            static_cast<char>(microseconds & 0xFF)};
}

// The second byte is the denominator as a power of two, so Metre(3, 2) is 3/4 and Metre(6, 3) is
// 6/8.
std::string Metre(int numerator, int exponent)
{
    return {static_cast<char>(numerator), static_cast<char>(exponent), 24, 8};
}

// A format 0 song whose conductor data is given and whose last event lies at `end`.
void MakeSong(TSong& song, TTrackBytes track, int end, int division = 480)
{
    // The note and the end are deltas after the last given event, so `end` is the end tick only
    // when the track is empty.
    DecodeWithTimeMap(song, SmfFile(0, division, {track.Event(0, {0x90, 60, 1}).End(static_cast<uint32_t>(end)).Chunk()}));
}

int TimeOfEventAt(TSong& song, int position)
{
    // Returns the milliseconds of the first event at that tick, or -1 if there is none.
    for (PtrMidiEvent e : EventsOf(song.MidiTrack[0]))
        if (e->Position == position)
            return e->TimePosition;
    return -1;
}

}  // namespace

TEST(TempoMap, SongWithoutTempoOrMetreRunsAt120InFourFour)
{
    TSong song;
    DecodeWithTimeMap(song, SmfFile(0, 480, {TTrackBytes().Event(960, {0x90, 60, 1}).End(960).Chunk()}));
    ASSERT_EQ(song.TimeZoneArrayElements, 2);
    const TTimeZone& zone = song.TimeZoneArray[0];
    EXPECT_EQ(zone.Tempo, 120);
    EXPECT_EQ(zone.TempoLongInt, 500000);
    EXPECT_EQ(zone.TS_Numerator, 4);
    EXPECT_EQ(zone.TS_Denominator, 4);
    // TempoComp is milliseconds per tick, about 1.042, so tick 960 lies at 1000 ms.
    EXPECT_FLOAT_EQ(zone.TempoComp, 500000.0f / 1000 / 480);
    EXPECT_EQ(TimeOfEventAt(song, 960), 1000);
    EXPECT_EQ(song.SongLength, 2000);
    // The closing zone starts one millisecond after the last event.
    EXPECT_EQ(song.TimeZoneArray[1].SongPosition, 1921);
    EXPECT_EQ(song.TimeZoneArray[1].Time, 2001);
}

TEST(TempoMap, FirstTempoAfterTheStartGetsADefaultBeforeIt)
{
    TSong song;
    MakeSong(song, TTrackBytes().Meta(480, 0x51, Tempo(1000000)), 960);
    EXPECT_EQ(song.TempoArray[0].SongPosition, 0);
    EXPECT_EQ(song.TempoArray[0].Tempo, 120);
    EXPECT_EQ(song.TimeZoneArray[0].Tempo, 120);
    // At the default 120, the 480 ticks before the new tempo take 500 ms.
    EXPECT_EQ(song.TimeZoneArray[1].SongPosition, 480);
    EXPECT_EQ(song.TimeZoneArray[1].Time, 500);
    EXPECT_EQ(song.gCurrTempo, 120);
}

TEST(TempoMap, TempoAndMetreOfEveryTrackCountAndTheFirstTrackWinsOnATick)
{
    // Format 1 files often keep their conductor data out of the first track.
    TSong song;
    const std::string notes = TTrackBytes().Event(0, {0x90, 60, 1}).Event(3840, {0x80, 60, 0}).End().Chunk();
    const std::string conductor =
        TTrackBytes().Meta(0, 0x51, Tempo(461538)).Meta(0, 0x58, Metre(3, 2)).Meta(1920, 0x51, Tempo(1000000)).End().Chunk();
    const std::string late = TTrackBytes().Meta(0, 0x51, Tempo(600000)).Meta(960, 0x51, Tempo(750000)).End().Chunk();
    DecodeWithTimeMap(song, SmfFile(1, 480, {notes, conductor, late}));
    // 130 at 0 (the second track's, not the third's 100), 80 at 960, 60 at 1920
    ASSERT_GE(song.TempoArrayElements, 3);
    // 60000000 / 461538 gives 130 quarters a minute, and OriginalTempoLongint keeps the
    // microseconds.
    EXPECT_EQ(song.TempoArray[0].Tempo, 130);
    EXPECT_EQ(song.TempoArray[0].OriginalTempoLongint, 461538);
    EXPECT_EQ(song.TempoArray[1].SongPosition, 960);
    EXPECT_EQ(song.TempoArray[1].Tempo, 80);
    EXPECT_EQ(song.TempoArray[2].SongPosition, 1920);
    EXPECT_EQ(song.TimeZoneArray[0].TS_Numerator, 3);
    // 960 ticks at 461.538 ms per quarter, 960 at 750, 1920 at 1000
    EXPECT_EQ(TimeOfEventAt(song, 3840), 923 + 1500 + 4000);
}

TEST(TempoMap, TempoChangeStartsAZoneWithMeasureBeatAndTime)
{
    TSong song;
    // The tempi lie at 0 and 1920 and the note at 2400. The first 1920 ticks at 500000 take 2000
    // ms, and the next 480 at 1000000 add 1000 ms.
    MakeSong(song, TTrackBytes().Meta(0, 0x51, Tempo(500000)).Meta(1920, 0x51, Tempo(1000000)).Event(480, {0x90, 62, 1}), 0);
    const TTimeZone& zone = song.TimeZoneArray[1];
    EXPECT_EQ(zone.SongPosition, 1920);
    EXPECT_EQ(zone.Measure, 2);
    EXPECT_EQ(zone.Beat, 1);
    EXPECT_EQ(zone.Ticks, 0);
    EXPECT_EQ(zone.Time, 2000);
    EXPECT_EQ(TimeOfEventAt(song, 2400), 3000);
}

TEST(TempoMap, MetreChangesStartZonesWithTheTempoInForce)
{
    TSong song;
    // Deltas put the metre at 1000, the tempo at 2000 and 4/4 at 3840, which with the closing zone
    // makes five zones. The zone at 1000 keeps the tempo then in force.
    MakeSong(song,
             TTrackBytes().Meta(0, 0x51, Tempo(500000)).Meta(1000, 0x58, Metre(3, 2)).Meta(1000, 0x51, Tempo(1000000))
                 .Meta(1840, 0x58, Metre(4, 2)),
             100);
    ASSERT_EQ(song.TimeZoneArrayElements, 5);
    EXPECT_EQ(song.TimeZoneArray[1].SongPosition, 1000);
    EXPECT_EQ(song.TimeZoneArray[1].Tempo, 120);
    EXPECT_EQ(song.TimeZoneArray[1].TempoLongInt, 500000);
    EXPECT_EQ(song.TimeZoneArray[1].TS_Numerator, 3);
    EXPECT_EQ(song.TimeZoneArray[2].SongPosition, 2000);
    EXPECT_EQ(song.TimeZoneArray[2].Tempo, 60);
    EXPECT_EQ(song.TimeZoneArray[2].TS_Numerator, 3);
    // 4/4 at 3840: measure 3 (two bars of 4/4 until 1000 ... then 3/4).
    EXPECT_EQ(song.TimeZoneArray[3].SongPosition, 3840);
}

TEST(TempoMap, MeasureOfTheZonesAndTheEnd)
{
    TSong threeFour;
    // Two 4/4 bars of 1920 come before 3840, so 3/4 starts measure 3. A 6/8 bar is 6 × 240 = 1440
    // ticks.
    MakeSong(threeFour, TTrackBytes().Meta(3840, 0x58, Metre(3, 2)), 0);
    EXPECT_EQ(threeFour.TimeZoneArray[1].Measure, 3);
    EXPECT_EQ(threeFour.TimeZoneArray[1].Beat, 1);

    TSong sixEight;
    MakeSong(sixEight, TTrackBytes().Meta(0, 0x58, Metre(6, 3)).Meta(1440, 0x51, Tempo(400000)), 0);
    EXPECT_EQ(sixEight.TimeZoneArray[1].Measure, 2);
    EXPECT_EQ(sixEight.TimeZoneArray[1].Beat, 1);
    EXPECT_EQ(sixEight.TimeZoneArray[1].Ticks, 0);

    TSong long999, long1000;
    // 1916160 is 998 bars of 1920, so the end starts measure 999, while 1918080 reaches measure
    // 1000.
    MakeSong(long999, TTrackBytes(), 1916160);
    MakeSong(long1000, TTrackBytes(), 1918080);
    EXPECT_EQ(long999.MaxSongPositionMeasure, 999);
    EXPECT_EQ(long1000.MaxSongPositionMeasure, 1000);
}

TEST(TempoMap, SongsWhoseBeatHoldsNoTickAreRefused)
{
    // Division 0, an eighth-note beat at one tick per quarter, and numerator 0 each leave a beat
    // or bar with no tick.
    for (const std::string& bytes :
         {SmfFile(0, 0, {TTrackBytes().End(10).Chunk()}),
          SmfFile(0, 1, {TTrackBytes().Meta(0, 0x58, Metre(4, 3)).End(10).Chunk()}),
          SmfFile(0, 480, {TTrackBytes().Meta(0, 0x58, Metre(0, 2)).End(10).Chunk()})}) {
        TSong song;
        EXPECT_THROW(DecodeWithTimeMap(song, bytes), EMidiError);
    }
}

TEST(PositionText, StampsOfPositions)
{
    TSong song;
    MakeSong(song, TTrackBytes(), 20000);
    struct Case {
        int position;
        const char* stamp;
    } cases[] = {{0, "001.01.000"}, {1919, "001.04.479"}, {1920, "002.01.000"}, {481, "001.02.001"},
                 {-5, "011.02.321"}};  // before any zone: the start of the closing zone, the end of the song
    for (const Case& c : cases)
        EXPECT_EQ(SongPositionToMTC(song, c.position), QString::fromLatin1(c.stamp)) << c.position;
    // From 1000 measures on, the measure field widens to four digits.
    song.MaxSongPositionMeasure = 1000;
    EXPECT_EQ(SongPositionToMTC(song, 0), QStringLiteral("0001.01.000"));
}

TEST(PositionText, TickFieldFollowsTheTimeBaseAndTwelveEightCountsEighths)
{
    TSong song96, song9600, twelveEight;
    MakeSong(song96, TTrackBytes(), 100, 96);
    MakeSong(song9600, TTrackBytes(), 100, 9600);
    MakeSong(twelveEight, TTrackBytes().Meta(0, 0x58, Metre(12, 3)), 5000);
    // The tick field has two digits at 96, three at 480 and four at 9600.
    EXPECT_EQ(SongPositionToMTC(song96, 0), QStringLiteral("001.01.00"));
    EXPECT_EQ(SongPositionToMTC(song9600, 0), QStringLiteral("001.01.0000"));
    // In 12/8 the beat is an eighth of 240 ticks, so 2400 is beat 11 of the first bar, which is
    // 2880 ticks long.
    EXPECT_EQ(SongPositionToMTC(twelveEight, 2400), QStringLiteral("001.11.000"));
}

TEST(PositionText, CaptionAndSliderHint)
{
    EXPECT_EQ(MeasureBeatCaption(1, 1), QStringLiteral("1:01"));
    EXPECT_EQ(MeasureBeatCaption(12, 3), QStringLiteral("12:03"));
    struct Case {
        int64_t ms;
        const char* hint;
    } cases[] = {{0, "0 ms"},        {30, "30 ms"},          {999, "999 ms"},         {1000, "1.000 s"},
                 {5030, "5.030 s"},  {59999, "59.999 s"},    {60000, "1:00.000"},     {65030, "1:05.030"},
                 {754321, "12:34.321"}, {int64_t(300) * 60000 + 1, "300:00.001"}};
    for (const Case& c : cases)
        EXPECT_EQ(PosSliderHintText(c.ms), QString::fromLatin1(c.hint)) << c.ms;
}
