/*
 * Checks PrepareTracksForZeilo on songs decoded from hand-built tracks at 480 ticks per quarter.
 * ControllerTrack turns absolute ticks into the delta times a track chunk stores, and PositionsOf
 * reads the positions back in list order. The first test shows that early events are packed close
 * to the start, events up to tick 62 are moved to 61–63, later ones stay, and an end-of-track
 * event is raised behind the moved events. The second test checks that, under default settings,
 * only events on status 0xBF with number 98 are turned into non-controller events. This happens
 * only in a track that reaches past tick 61.
 */
#include "prompter/zeilo_track_prep.h"

#include "prompter/zeilo_test_song.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A track of controller 7 messages on channel 1 at the given ticks, then its end.
std::string ControllerTrack(const std::vector<uint32_t>& ticks, uint32_t endTick)
{
    TTrackBytes track;
    // Deltas are differences from the previous tick, so ticks must ascend and endTick must not lie
    // before the last tick, or the unsigned subtraction wraps.
    uint32_t previous = 0;
    for (uint32_t tick : ticks) {
        track.Event(tick - previous, {0xB0, 7, 100});
        previous = tick;
    }
    // The end-of-track delta is measured from the last controller, so the end lands exactly on
    // endTick.
    return track.End(endTick - previous).Chunk();
}

std::vector<int32_t> PositionsOf(const TMyTrack& track)
{
    std::vector<int32_t> positions;
    for (PtrMidiEvent e : EventsOf(track))
        positions.push_back(e->Position);
    return positions;
}

}  // namespace

TEST(ZeiloTrackPrep, StartOfEachSourceTrackIsClearedInOrder)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> ticks;
        uint32_t endTick;
        std::vector<int32_t> positions;  // the end-of-track event last
    } cases[] = {
        {"early, free range, order",
         {1, 3, 5, 6, 8, 10, 30, 60, 62, 100},
         200,
         {1, 2, 2, 3, 3, 61, 62, 63, 63, 100, 200}},
        {"all early", {3, 7}, 8, {2, 3, 8}},
        {"end raised behind moved events", {10, 20, 30}, 62, {61, 62, 63, 63}},
    };
    for (const Case& c : cases) {
        TSong song;
        // Format 1 with 480 ticks per quarter; each case decodes into a fresh song so no earlier
        // track is prepared again.
        DecodeWithTimeMap(song, SmfFile(1, 480, {ControllerTrack(c.ticks, c.endTick)}));
        PrepareTracksForZeilo(song, TSettings());
        // In the third case the end at tick 62 comes out at 63 because the events from ticks 20
        // and 30 were moved to 63.
        EXPECT_EQ(PositionsOf(song.MidiTrack[0]), c.positions) << c.name;
    }
}

TEST(ZeiloTrackPrep, OldPrompterBytesInSourceTracksAreSilenced)
{
    // Track 0 reaches past tick 61, track 1 ends early and is left as it is.
    const std::string reaching = TTrackBytes()
                                     .Event(2, {0xBF, 98, 24})
                                     .Event(98, {0xBF, 98, 25})
                                     .Event(0, {0xBF, 97, 26})
                                     .Event(0, {0xBE, 98, 27})
                                     .End(100)
                                     .Chunk();
    const std::string early = TTrackBytes().Event(3, {0xBF, 98, 24}).End().Chunk();
    TSong song;
    DecodeWithTimeMap(song, SmfFile(1, 480, {reaching, early}));
    PrepareTracksForZeilo(song, TSettings());
    // The unchanged form of a controller row: DType 1, MType -1 and no meta text, which silenced
    // rows replace with 0xFF, 2 and 1.
    const auto controller = [](int32_t position, int command, int number, int value) {
        return TEventRow(position, command, 1, -1, number, value, "");
    };
    const std::vector<TEventRow> reachingRows = RowsOf(song.MidiTrack[0]);
    ASSERT_EQ(reachingRows.size(), 5u);
    // Silenced events keep their data bytes; only their kind changes.
    EXPECT_EQ(reachingRows[0], TEventRow(2, 0xFF, 2, 1, 98, 24, ""));
    EXPECT_EQ(reachingRows[1], TEventRow(100, 0xFF, 2, 1, 98, 25, ""));
    // Number 97 on the same channel and number 98 on status 0xBE do not match the silenced pair,
    // so they keep their kind.
    EXPECT_EQ(reachingRows[2], controller(100, 0xBF, 97, 26));
    EXPECT_EQ(reachingRows[3], controller(100, 0xBE, 98, 27));
    // The early track's event moves from tick 3 to 2 like any early event, but it keeps its
    // controller kind.
    EXPECT_EQ(RowsOf(song.MidiTrack[1])[0], controller(2, 0xBF, 98, 24));
    // A silenced event carries no extra data length although its two data bytes are kept.
    EXPECT_EQ(EventsOf(song.MidiTrack[0])[0]->DLength, 0);
}
