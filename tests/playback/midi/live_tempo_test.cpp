// The evening's tempo of a MIDI song: its clock runs that much faster or slower from Play on.
#include "midi/player_test_support.h"

#include <gtest/gtest.h>

namespace kantiro::test {

TEST(LiveTempo, TheNotesComeAtTheEveningsTempoFromPlayOn)
{
    // A note every beat (500 ms at 120 per minute), from the song's start.
    TTrackBytes track;
    for (int beat = 0; beat < 4; ++beat)
        track.Event(beat == 0 ? 0 : 240, {0x90, 60, 100}).Event(240, {0x80, 60, 0});
    const struct {
        int Percent;
        int64_t SecondNoteAt;  // ms of the clock after Play
    } cases[] = {{100, 500}, {50, 1000}, {150, 333}, {200, 333} /* never beyond 150 % */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Percent);
        TPlayerRig rig(SmfFile(0, 480, {track.End(0).Chunk()}));
        rig.Player.SetLiveTempo(c.Percent);
        rig.Player.Play();
        const int64_t start = rig.Clock.NowMs();
        rig.RunUntil(start + 3000);
        std::vector<int64_t> noteOns;
        for (const auto& message : rig.Output.Messages())
            if (message.Bytes.size() == 3 && (message.Bytes[0] & 0xF0) == 0x90 && message.Bytes[2] > 0)
                noteOns.push_back(message.TimeMs - start);
        ASSERT_GE(noteOns.size(), 2u);
        EXPECT_NEAR(noteOns[1] - noteOns[0], c.SecondNoteAt, 2);
    }
}

TEST(LiveTempo, ThePositionIsTheSongsTimeAndPlayingOnKeepsIt)
{
    TTrackBytes track;
    track.Event(0, {0x90, 60, 100}).Event(1920 * 4, {0x80, 60, 0});
    TPlayerRig rig(SmfFile(0, 480, {track.End(0).Chunk()}));
    rig.Player.SetLiveTempo(80);
    rig.Player.Play();
    rig.RunUntil(rig.Clock.NowMs() + 1000);
    EXPECT_NEAR(rig.Player.TimePosition.load(), 800, 2);
    rig.Player.Stop();
    rig.Player.SetLiveTempo(100);
    rig.Player.Play();  // on from where it was, at the song's own tempo
    rig.RunUntil(rig.Clock.NowMs() + 1000);
    EXPECT_NEAR(rig.Player.TimePosition.load(), 1800, 3);
}

}  // namespace kantiro::test
