#include "lyrics/lyrics_song_support.h"

#include "song/time/position_display.h"
#include "song/time/position_text.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// 4/4 at 120 quarter notes per minute (480 ticks), then 12/8 from measure 3 (tick 3840, 4000 ms).
void MakeMetreSong(TSong& song)
{
    TTrackBytes track;
    track.Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4)).Meta(3840, 0x58, std::string("\x0C\x03\x18\x08", 4));
    DecodeWithTimeMap(song, SmfFile(0, 480, {track.Event(0, {0x90, 60, 1}).End(20000).Chunk()}));
}

}  // namespace

TEST(PositionDisplay, MeasureBeatAndTempoZoneOfATime)
{
    TSong song;
    MakeMetreSong(song);
    song.gCurrTimeZone = 0;
    const struct {
        int32_t pos;
        const char* caption;
        bool tempoChanged;
    } cases[] = {
        {0, "1:01", false},
        {499, "1:01", false},
        {500, "1:02", false},
        {2000, "2:01", false},
        {4000, "3:01", true},      // 12/8: an eighth is 250 ms
        {6250, "3:10", false},     // the tenth eighth of the bar: no leading zero
        {7000, "4:01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        const TPositionDisplay shown = UpdatePositionDisplay(song, c.pos, TPositionVariant::Winding, 0, true, 0);
        EXPECT_EQ(MeasureBeatCaption(shown.Measure, shown.Beat), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.TempoChanged, c.tempoChanged);
    }
    EXPECT_EQ(song.gCurrTimeZone, 1);
}

TEST(PositionDisplay, CurrentLineByVariant)
{
    TSong song;
    MakeSongWithLines(song, {{108, "eins"}, {960, "zwei"}, {1920, "drei"}}, 5000);  // 1 ms = 0.96 ticks
    // time, variant, current line, follow lines, offset -> new current line (-1: unchanged)
    const struct {
        int32_t pos;
        TPositionVariant variant;
        int current;
        bool follow;
        int32_t offset;
        int expected;
    } cases[] = {
        {1000, TPositionVariant::Display, 0, true, 0, 1},
        {950, TPositionVariant::Display, 0, true, 0, 1},      // 50 ms lead
        {940, TPositionVariant::Display, 0, true, 0, -1},
        {800, TPositionVariant::Display, 0, true, 200, 1},    // offset shows lines earlier
        {1000, TPositionVariant::Display, 0, false, 0, -1},   // capturing or editing
        {1000, TPositionVariant::Display, 1, true, 0, -1},    // already current
        {50, TPositionVariant::Winding, 2, true, 0, 0},       // before the first line: back to 0
        {50, TPositionVariant::Winding, 0, false, 0, 0},
        {2500, TPositionVariant::Winding, 0, false, 0, -1},   // editing: the line stays
        {2500, TPositionVariant::Winding, 0, true, 0, 2},
        {50, TPositionVariant::Seek, 2, true, 0, 0},          // before the first line: the list's start
        {20, TPositionVariant::Display, 2, true, 0, 0},
        {20, TPositionVariant::Display, 2, false, 0, -1},
        {800, TPositionVariant::Seek, 0, true, 200, 1},       // seeking moves the time itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        const TPositionDisplay shown = UpdatePositionDisplay(song, c.pos, c.variant, c.current, c.follow, c.offset);
        EXPECT_EQ(shown.NewCurrentLine, c.expected);
    }
    UpdatePositionDisplay(song, 1000, TPositionVariant::Display, 0, true, 300);
    EXPECT_EQ(song.SongPositionTicks, 960);  // stored without lead and offset
}
