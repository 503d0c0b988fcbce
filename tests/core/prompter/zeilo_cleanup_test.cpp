/*
 * Tests DeleteOldZeiloControllers, which strips an earlier prompter build from the prompter track.
 * With default settings it removes every controller-98 event with status 0xBF at any tick, plus
 * the first marker note pair near the track start, and it lowers the track's event counter.
 * FillPrompterTrack builds such a track by hand, and Rows lists the rows expected to remain
 * between the track's name and its end at 3000.
 */
#include "prompter/zeilo_cleanup.h"

#include "prompter/zeilo_test_song.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

struct TRawEvent {
    int32_t position;
    int command;
    int data1;
    int data2;
};

TEventRow Row(const TRawEvent& e)
{
    return TEventRow(e.position, e.command, 1, -1, e.data1, e.data2, "");
}

// A loaded song whose prompter track holds the given events after its name, uncounted.
void FillPrompterTrack(TSong& song, const std::vector<TRawEvent>& events, int32_t counter)
{
    MakeZeiloSong(song, {}, 3000);
    TMyTrack& track = song.PrompterTrack();
    PtrMidiEvent previous = track.TrkFirstEvent->NextEvent;
    for (const TRawEvent& e : events) {
        PtrMidiEvent event = NewChannelEvent(song, static_cast<uint8_t>(e.command), static_cast<uint8_t>(e.data1),
                                             static_cast<uint8_t>(e.data2), e.position);
        song.InsertEventAfter(track, previous, event);
        previous = event;
    }
    // The counter is set by hand rather than counted from the inserted events, so each case
    // controls the starting value.
    track.TrkEventCounter = counter;
}

std::vector<TEventRow> Rows(const std::vector<TRawEvent>& events)
{
    std::vector<TEventRow> rows = {{0, 0xFF, 2, 3, 0, 0, "Zeiloe"}};
    for (const TRawEvent& e : events)
        rows.push_back(Row(e));
    rows.emplace_back(3000, 0xFF, 2, 47, 0, 0, "");
    return rows;
}

}  // namespace

TEST(ZeiloCleanup, RemovesTheFirstMarkerNotePairAndEveryDataByteOfTheSettings)
{
    // The pair removed is the velocity-3 key-36 note-on with status 0x9F at tick 3, together with
    // the 0x8F note-off at tick 7. The other notes stay: the note-off before any note-on, the
    // velocity-6 note-on before the pair, the velocity-5 note-on and key 50 inside it, and the
    // velocity-0 note-on after it.
    const TRawEvent offBeforeOn{1, 0x8F, 36, 0}, loudOn{2, 0x9F, 36, 6}, markerOn{3, 0x9F, 36, 3},
        dataByte{4, 0xBF, 98, 24}, secondOn{5, 0x9F, 36, 5}, highKey{6, 0x9F, 50, 0}, markerOff{7, 0x8F, 36, 0},
        secondOff{8, 0x9F, 36, 0},
        otherController{10, 0xBF, 97, 1}, otherChannel{12, 0xBE, 98, 1}, lateDataByte{2000, 0xBF, 98, 9};
    TSong song;
    FillPrompterTrack(song,
                      {offBeforeOn, loudOn, markerOn, dataByte, secondOn, highKey, markerOff, secondOff,
                       otherController, otherChannel, lateDataByte},
                      2);
    DeleteOldZeiloControllers(song, TSettings());
    EXPECT_EQ(RowsOf(song.PrompterTrack()),
              Rows({offBeforeOn, loudOn, secondOn, highKey, secondOff, otherController, otherChannel}));
}

TEST(ZeiloCleanup, MarkerNotesAreLookedForUpToTheFirstEventAfterTick20)
{
    // The search runs up to the first event past tick 20. The note-on at 20 is removed even though
    // no note-off follows within that range, while the same pair at 30 and 31 stays.
    const TRawEvent atTwenty{20, 0x9F, 36, 3}, pastTwenty{21, 0xB0, 7, 100}, lateOn{30, 0x9F, 36, 3},
        lateOff{31, 0x9F, 36, 0};
    TSong song;
    FillPrompterTrack(song, {atTwenty, pastTwenty, lateOn, lateOff}, 2);
    DeleteOldZeiloControllers(song, TSettings());
    EXPECT_EQ(RowsOf(song.PrompterTrack()), Rows({pastTwenty, lateOn, lateOff}));
}

TEST(ZeiloCleanup, CounterFallsToOneForNotesAndToTwoForDataBytes)
{
    const TRawEvent markerOn{3, 0x9F, 36, 3}, markerOff{6, 0x9F, 36, 0}, dataByte{4, 0xBF, 98, 24},
        secondDataByte{8, 0xBF, 98, 75};
    struct Case {
        std::vector<TRawEvent> events;
        int32_t before;
        int32_t after;
    } cases[] = {
        {{markerOn, markerOff}, 2, 1},
        {{dataByte, secondDataByte}, 3, 2},
        {{markerOn, dataByte, markerOff, secondDataByte}, 6, 2},
    };
    // The counter is not lowered by the number of removed events: two removed notes take it from 2
    // to 1, two data bytes from 3 to 2, and all four together from 6 to 2.
    for (const Case& c : cases) {
        TSong song;
        FillPrompterTrack(song, c.events, c.before);
        DeleteOldZeiloControllers(song, TSettings());
        EXPECT_EQ(song.PrompterTrack().TrkEventCounter, c.after) << "from " << c.before;
        // Only the name and end of track remain in each case.
        EXPECT_EQ(RowsOf(song.PrompterTrack()).size(), 2u);
    }
}
