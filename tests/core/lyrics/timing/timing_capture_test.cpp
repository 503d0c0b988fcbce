/*
 * Tests CaptureNextLine, which is called with the current line index and the time of a press. The
 * not-sung lines after the current one take the press time, 4 ticks apart. The next sung line
 * follows them, and current moves to that sung line. The step also writes a time stamp text and a
 * hint, and reports when the last line is reached.
 */
#include "lyrics/lyrics_song_support.h"

#include "lyrics/timing/timing_capture.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(TimingCapture, NotSungLinesAreSteppedOverFourTicksApart)
{
    TSong song;
    MakeSongWithLines(song, {{108, "A sung"}, {200, ""}, {300, "Refrain:"}, {400, "Am   G"}, {500, "B sung"}, {600, "C sung"}}, 9600);
    const TSettings settings;
    int current = 0;
    const TCaptureStep step = CaptureNextLine(song, settings, current, 2000);
    EXPECT_EQ(current, 4);
    EXPECT_FALSE(step.EndCapture);
    EXPECT_TRUE(song.TimingChanged);
    EXPECT_EQ(LinesOf(song), (TLines{{108, "A sung"}, {2000, ""}, {2004, "Refrain:"}, {2008, "Am   G"}, {2012, "B sung"},
                                     {600, "C sung"}}));
    EXPECT_EQ(song.LyricsArray[4].MTC, QStringLiteral("002:01:092"));
    EXPECT_EQ(step.Hint, QStringLiteral("Line: 4 of 6"));

    // The next sung line directly after: only it is stamped. It is the last line: the capture ends.
    const TCaptureStep last = CaptureNextLine(song, settings, current, 3000);
    // Only the sung line is stamped, at exactly the press time, because no not-sung lines lie
    // between.
    EXPECT_EQ(current, 5);
    EXPECT_EQ(song.LyricsArray[5].SongPosition, 3000);
    EXPECT_TRUE(last.EndCapture);
    // A press on the last line stamps nothing.
    EXPECT_TRUE(CaptureNextLine(song, settings, current, 4000).EndCapture);
    EXPECT_EQ(song.LyricsArray[5].SongPosition, 3000);
}

TEST(TimingCapture, StampTextUsesColonsAndTheLastDisplayedZone)
{
    TSong song;
    MakeSongWithLines(song, {{108, "a"}, {200, "b"}}, 9600);
    int current = 0;
    CaptureNextLine(song, TSettings(), current, 1000);
    // The stamp text joins its fields with colons.
    EXPECT_EQ(song.LyricsArray[1].MTC, QStringLiteral("001.03.040").replace(u'.', u':'));
}
