#include "song/audio/audio_song_map.h"

#include "settings/settings.h"
#include "song/time/tempo_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kantiro::test {
namespace {

struct TGridCase {
    const char* What;
    int32_t LengthMs;
    TBeatGrid Grid;
    double LeadMs;  // the first beat's own length: where the grid's beats begin
};

const TGridCase kGridCases[] = {
    {"no steady beat: 120 from the start", 180'000, {120.0, 0.0, false}, 0},
    {"a first beat of its own", 200'003, {97.3, 230.0, true}, 230},
    {"the first beat found late in the music", 61'500, {120.0, 1'700.0, true}, 200},
    {"the slowest grid", 90'001, {40.0, 10.0, true}, 10},
    {"the fastest grid", 45'678, {250.0, 100.0, true}, 100},
    {"a lead under a millisecond is no beat", 30'000, {100.0, 0.4, true}, 0},
    {"a song of eight hours", 8 * 3'600'000, {128.0, 0.0, true}, 0},
    {"shorter than a beat", 300, {60.0, 0.0, true}, 0},
};

// The song ends at the music's length to the millisecond, whatever the grid.
TEST(AudioSongMap, TheSongLastsExactlyAsLongAsItsMusic)
{
    for (const TGridCase& c : kGridCases) {
        SCOPED_TRACE(c.What);
        TSong song;
        BuildAudioSongTimeMap(song, c.LengthMs, c.Grid, TSettings());
        EXPECT_EQ(song.SongLength, c.LengthMs);
        EXPECT_EQ(TimeOfPosition(song, song.MaxSongPosition), c.LengthMs);
        EXPECT_LT(TimeOfPosition(song, song.MaxSongPosition - 1), c.LengthMs) << "the end is the first tick of that time";
        EXPECT_EQ(song.TimeBase, kAudioSongTimeBase);
        ASSERT_EQ(song.NumberOfSourceTracks, 1);
        EXPECT_EQ(song.TrackCount(), 3) << "conductor, lyrics, prompter";
    }
}

// Each millisecond of the music is a position of its own and comes back as itself: a line
// stamped at a time stays at that time.
TEST(AudioSongMap, EveryMillisecondIsAPositionThatGivesItBack)
{
    for (const TGridCase& c : kGridCases) {
        SCOPED_TRACE(c.What);
        TSong song;
        BuildAudioSongTimeMap(song, c.LengthMs, c.Grid, TSettings());
        const int32_t step = std::max(1, c.LengthMs / 20'000);
        for (int32_t ms = 0; ms < c.LengthMs; ms += step)
            ASSERT_EQ(TimeOfPosition(song, AudioSongPosition(song, ms)), ms) << ms << " ms";
        EXPECT_EQ(AudioSongPosition(song, int64_t{c.LengthMs} + 5'000), song.MaxSongPosition - 1) << "past the end: its last tick";
        EXPECT_EQ(AudioSongPosition(song, -20), 0);
    }
}

// The grid's beats are the song's beats: the tick of each beat of the music is a whole number
// of quarter notes, so the measures, the count-in and the beats to the next line follow the music.
TEST(AudioSongMap, TheBeatsOfTheGridAreBeatsOfTheSong)
{
    for (const TGridCase& c : kGridCases) {
        SCOPED_TRACE(c.What);
        TSong song;
        BuildAudioSongTimeMap(song, c.LengthMs, c.Grid, TSettings());
        const double beatMs = 60'000.0 / c.Grid.Bpm;
        for (int beat = 0; c.LeadMs + beat * beatMs < std::min(c.LengthMs, 600'000); ++beat) {
            const int32_t tick = TimeToSongPosition(song, static_cast<int32_t>(std::lround(c.LeadMs + beat * beatMs)));
            const int32_t expected = (beat + (c.LeadMs > 0 ? 1 : 0)) * kAudioSongTimeBase;
            ASSERT_NEAR(tick, expected, 3) << "beat " << beat;
        }
        EXPECT_NEAR(song.TempoArray.back().TempoLongInt, 60'000'000.0 / c.Grid.Bpm, 0.5);
    }
}

}  // namespace
}  // namespace kantiro::test
