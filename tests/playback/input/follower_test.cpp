// The followers of an external player: bytes with arrival times in, song positions out. Time is
// given with the bytes and asked at chosen moments; nothing sleeps.
#include "input/beat_clock_follower.h"
#include "input/external_follower.h"
#include "input/mtc_follower.h"

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace kantiro::test {
namespace {

// The data bytes default to 0, so one-byte real-time messages such as 0xF8 (clock), 0xFA (Start),
// 0xFB (Continue) and 0xFC (Stop) need only a time and a status.
TMidiMessage At(int64_t timeUs, uint8_t status, uint8_t data1 = 0, uint8_t data2 = 0)
{
    TMidiMessage message;
    message.Status = status;
    message.Data1 = data1;
    message.Data2 = data2;
    message.TimeUs = timeUs;
    return message;
}

// Builds an MTC full-frame SysEx. `hoursAndRate` holds the rate bits above the hours: the test
// below reads 0x61 with 2, 3, 15 as 3723500 ms, because 1 h 2 min 3 s is 3723000 ms and 15 frames
// add 500. It reads 0x20 with frame 10 as 400 ms.
TMidiMessage FullFrame(int64_t timeUs, uint8_t hoursAndRate, uint8_t minutes, uint8_t seconds, uint8_t frames)
{
    TMidiMessage message;
    message.Status = 0xF0;
    message.TimeUs = timeUs;
    const uint8_t bytes[10] = {0xF0, 0x7F, 0x7F, 0x01, 0x01, hoursAndRate, minutes, seconds, frames, 0xF7};
    // SysExLength tells the follower how many of the copied bytes count.
    std::copy(std::begin(bytes), std::end(bytes), message.SysEx.begin());
    message.SysExLength = 10;
    return message;
}

// One step of a script: a message to put in, or a question at a time.
struct TStep {
    // Set for a Put step and empty for an Ask step; RunScript tells the two kinds apart by this
    // alone.
    std::optional<TMidiMessage> Message;
    // Read only for an Ask step; a Put step's message carries its own TimeUs.
    int64_t AskUs = 0;
    double Expected = 0;  // clocks or ms at AskUs
    TFollowEvent Event = TFollowEvent::None;  // what putting the message (or checking at AskUs) tells
};

// The event defaults to None, so a plain Put expects the follower to report nothing new for that
// message.
TStep Put(const TMidiMessage& message, TFollowEvent event = TFollowEvent::None)
{
    return {message, 0, 0, event};
}

// `checked` is what Check(timeUs) must return before the position is read, for example Lost once
// clocks have stopped coming.
TStep Ask(int64_t timeUs, double expected, TFollowEvent checked = TFollowEvent::None)
{
    return {std::nullopt, timeUs, expected, checked};
}

// 60e6 µs / (120 × 24 clocks per quarter) = 20833.3, truncated.
constexpr int64_t k120 = 20'833;  // clock interval at 120 beats per minute, µs

// Clocks every `interval` µs from `from`, `count` of them.
std::vector<TStep> Clocks(int64_t from, int64_t interval, int count)
{
    // Each step is a 0xF8 Put that expects no event; Clocks(0, k120, 3) arrive at 0, 20833 and
    // 41666 µs.
    std::vector<TStep> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back(Put(At(from + i * interval, 0xF8)));
    return steps;
}

// Keeps the parts in order, so helper-made runs and braced literal steps can be mixed into one
// script.
std::vector<TStep> Join(std::initializer_list<std::vector<TStep>> parts)
{
    std::vector<TStep> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each call starts a fresh follower, so no state passes from one case to the next. An Ask step
// calls Check and then reads the position through `ask`, both at AskUs.
template <typename TFollower, typename TAsk>
void RunScript(const char* what, const std::vector<TStep>& steps, TAsk ask, double tolerance)
{
    TFollower follower;
    for (size_t i = 0; i < steps.size(); ++i) {
        const TStep& step = steps[i];
        if (step.Message) {
            // The case name and step index in the message point at the failing step.
            EXPECT_EQ(follower.Put(*step.Message), step.Event) << what << ", step " << i;
        } else {
            EXPECT_EQ(follower.Check(step.AskUs), step.Event) << what << ", step " << i;
            EXPECT_NEAR(ask(follower, step.AskUs), step.Expected, tolerance) << what << ", step " << i;
        }
    }
}

TEST(BeatClockFollower, ClocksStartStopAndSongPositionsGiveThePosition)
{
    // Worked values from the cases below. After Start the clock at 20000 is position 0, so the
    // third clock is 2 and half a clock later 2.5. 15000 µs past a clock gives 2 + 15000/20833 ≈
    // 2.72, while 30000 µs past it is capped at 3. A Song Position Pointer of 0x10, 0x01 is 16 +
    // 128 = 144 sixteenths, × 6 = 864 clocks.
    const struct {
        // Printed with the step index when an expectation fails.
        const char* What;
        std::vector<TStep> Steps;
    } cases[] = {
        {"before Start clocks only measure the tempo", Join({Clocks(0, k120, 5), {Ask(100'000, 0)}})},
        {"Start, then the first clock is position 0, each further one a clock on",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started), Ask(10'000, 0)},
               Clocks(20'000, k120, 3),
               {Ask(20'000 + 2 * k120, 2), Ask(20'000 + 2 * k120 + k120 / 2, 2.5)}})},
        {"between clocks never past the next clock's position",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, k120, 3), {Ask(2 * k120 + 15'000, 2.72), Ask(2 * k120 + 30'000, 3)}})},
        {"Stop holds; clocks while stopped move nothing",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, k120, 4), {Put(At(3 * k120 + 5'000, 0xFC), TFollowEvent::Stopped)},
               Clocks(4 * k120, k120, 5), {Ask(10 * k120, 3)}})},
        {"Song Position Pointer while stopped: the position at once, Continue plays on from it",
         Join({{Put(At(0, 0xF2, 0x10, 0x01), TFollowEvent::Located), Ask(0, (16 + 128) * 6),
                Put(At(1'000, 0xFB), TFollowEvent::Continued)},
               Clocks(10'000, k120, 3),
               {Ask(10'000 + 2 * k120, (16 + 128) * 6 + 2)}})},
        {"tempo changes are followed clock by clock",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, k120, 24), Clocks(24 * k120, 2 * k120, 24),
               {Ask(70 * k120, 47)}})},
        {"clocks that stop coming hold the position, and move it on when they return",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, k120, 10), {Ask(9 * k120 + 4 * k120 + 1'000, 10, TFollowEvent::Lost)},
               {Ask(30 * k120, 10)},
               {Put(At(40 * k120, 0xF8), TFollowEvent::Resumed), Put(At(41 * k120, 0xF8)), Ask(41 * k120, 11)}})},
        {"clocks at 1000 beats per minute are ignored after a quarter note of them",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, 2'500, 23),
               {Put(At(23 * 2'500, 0xF8), TFollowEvent::RateAbsurd)}, Clocks(24 * 2'500, 2'500, 400),
               {Ask(424 * 2'500, 22)}})},
        {"clocks at 10 beats per minute are ignored",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, 250'000, 23),
               {Put(At(23 * 250'000, 0xF8), TFollowEvent::RateAbsurd)}, Clocks(24 * 250'000, 250'000, 10),
               {Ask(34 * 250'000, 22)}})},
        {"usable clocks after absurd ones move on again",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, 2'500, 23),
               {Put(At(23 * 2'500, 0xF8), TFollowEvent::RateAbsurd)}, Clocks(24 * 2'500, 2'500, 30),
               Clocks(200'000, k120, 23), {Put(At(200'000 + 23 * k120, 0xF8), TFollowEvent::RateUsable)},
               Clocks(200'000 + 24 * k120, k120, 24), {Ask(200'000 + 47 * k120, 23 + 24)}})},
        {"a burst of clocks after a stall is counted, not taken for an absurd tempo",
         Join({{Put(At(0, 0xFA), TFollowEvent::Started)}, Clocks(0, k120, 30), Clocks(30 * k120 + 80'000, 200, 4),
               Clocks(34 * k120, k120, 30), {Ask(63 * k120, 63)}})},
    };
    // Further values. In the tempo case the 48th clock arrives at 24·k120 + 23·2·k120 = 70·k120
    // and is position 47. 1000 bpm is 2500 µs per clock and 10 bpm is 250000 µs; in both, the 24th
    // clock reports RateAbsurd and the position stays at 22. In the burst case all 64 clocks are
    // counted, so the last one, at 63·k120, is 63. Positions are compared within 0.02 clocks.
    for (const auto& c : cases)
        RunScript<TBeatClockFollower>(
            c.What, c.Steps, [](const TBeatClockFollower& f, int64_t t) { return f.ClocksAt(t); }, 0.02);
}

// With ±1 ms on every clock the position read between clocks stays within about a
// millisecond of the sender's, once a window of clocks has been fitted.
TEST(BeatClockFollower, JitterOfTheClocksIsSmoothedOut)
{
    for (const double bpm : {60.0, 120.0, 200.0}) {
        // Microseconds per clock: 41666.7 at 60 bpm, 20833.3 at 120 and 12500 at 200.
        const double interval = 60e6 / (bpm * 24);
        TBeatClockFollower follower;
        follower.Put(At(0, 0xFA));
        double worstMs = 0;
        // A fixed seed gives the same jitter on every run.
        uint32_t random = 12345;
        for (int k = 0; k < 24 * 16; ++k) {
            // A linear congruential step; uint32_t arithmetic wraps modulo 2^32.
            random = random * 1103515245 + 12345;
            // `(random >> 16) % 2001` lies in 0..2000, so the jitter is −1000..+1000 µs.
            const double jitter = static_cast<double>((random >> 16) % 2001) - 1000;  // -1 ms to +1 ms
            const auto arrival = static_cast<int64_t>(std::llround(k * interval + jitter));
            follower.Put(At(arrival, 0xF8));
            // No question is asked until the follower has had a full fit window of clocks.
            if (k < TArrivalFit::kWindow)
                continue;
            for (double part : {0.25, 0.5, 0.75}) {
                // This is the sender's ideal time, without jitter, a quarter, half or three
                // quarters of a clock after clock k.
                const double now = (k + part) * interval;
                // Ask only where the next clock cannot have come yet.
                if (now >= (k + 1) * interval - 1000)
                    continue;
                // The position is in clocks. Subtracting the ideal position `now / interval`
                // (100.5 at k = 100, part 0.5) and multiplying by the interval in µs / 1000 gives
                // the error in milliseconds.
                const double errorMs = (follower.ClocksAt(static_cast<int64_t>(now)) - now / interval) * interval / 1000;
                worstMs = std::max(worstMs, std::abs(errorMs));
            }
        }
        EXPECT_LT(worstMs, 1.6) << bpm << " bpm";
    }
}

TEST(MtcFollower, TimeCodesOfAllFourRatesInMilliseconds)
{
    // 00:00:02:12 at 24 fps is 2000 + 12 × 41.67 = 2500 ms, and 01:02:03:05 at 25 fps is 3723000 +
    // 5 × 40 = 3723200 ms.
    const struct {
        int H, M, S, F;
        TMtcRate Rate;
        double Ms;
    } cases[] = {
        {0, 0, 2, 12, TMtcRate::Fps24, 2500},
        {1, 2, 3, 5, TMtcRate::Fps25, 3723200},
        {0, 0, 1, 15, TMtcRate::Fps30, 1500},
        {0, 1, 0, 2, TMtcRate::Fps2997Drop, 1800 * 1001.0 / 30},       // the first frame of minute 1
        {0, 10, 0, 0, TMtcRate::Fps2997Drop, 17982 * 1001.0 / 30},     // minute 10 drops nothing
        {1, 0, 0, 0, TMtcRate::Fps2997Drop, 107892 * 1001.0 / 30},     // an hour of real time, near enough
    };
    // The tolerance of 1e-6 ms checks the computed values exactly, apart from rounding.
    for (const auto& c : cases)
        EXPECT_NEAR(TimeCodeMs(c.H, c.M, c.S, c.F, c.Rate), c.Ms, 1e-6) << c.H << ":" << c.M << ":" << c.S << ":" << c.F;
    // 107892 frames × 1001/30 ms = 3599996.4 ms, which is within 4 ms of a real hour.
    EXPECT_NEAR(TimeCodeMs(1, 0, 0, 0, TMtcRate::Fps2997Drop), 3600000, 4) << "drop frame keeps to the clock";
}

// Eight quarter frames of the time code hh:mm:ss:ff at `rate`, one every quarter frame from `from`.
std::vector<TStep> QuarterFrames(int64_t from, int h, int m, int s, int f, TMtcRate rate, int count = 8, int firstPiece = 0)
{
    const int code = static_cast<int>(rate);
    // Piece 0 carries the frame's low nibble, piece 1 its high nibble, and so on up through the
    // seconds, minutes and hours. Piece 7 puts the rate code above the top hour bit.
    const int nibbles[8] = {f & 15, f >> 4, s & 15, s >> 4, m & 15, m >> 4, h & 15, (h >> 4) | code << 1};
    // A quarter frame is FrameMs × 1000 / 4 µs: 10000 µs at 25 fps, and 8341 µs (truncated) at
    // 29.97 fps.
    const auto quarterUs = static_cast<int64_t>(FrameMs(rate) * 250);
    std::vector<TStep> steps;
    for (int i = 0; i < count; ++i) {
        // `firstPiece` rotates the sequence, so with 3 the pieces go 3..7, 0, 1, 2 and never start
        // at piece 0.
        const int piece = (firstPiece + i) % 8;
        // The data byte is the piece number in the high nibble and the value in the low one.
        steps.push_back(Put(At(from + i * quarterUs, 0xF1, static_cast<uint8_t>(piece << 4 | nibbles[piece]))));
    }
    return steps;
}

TEST(MtcFollower, QuarterAndFullFramesGiveThePosition)
{
    // 00:00:02:00 at 25 fps, with pieces at 0..70000 µs; the eighth must report Continued.
    std::vector<TStep> running = QuarterFrames(0, 0, 0, 2, 0, TMtcRate::Fps25);
    running.back().Event = TFollowEvent::Continued;
    std::vector<TStep> dropFrame = QuarterFrames(0, 0, 1, 0, 2, TMtcRate::Fps2997Drop);
    dropFrame.back().Event = TFollowEvent::Continued;
    // Worked values from the cases below. The eighth piece at 70000 µs gives 2000 + 70 = 2070 ms.
    // The position runs in real time to the next expected piece, so 2075 at 75000 µs, and is held
    // at 2080 after that. Three more pieces from 80000 µs end at 100000 µs, giving 2100. Pieces
    // that start at piece 3 never form eight in order, so the answer stays 0.
    const struct {
        const char* What;
        std::vector<TStep> Steps;
    } cases[] = {
        {"eight quarter frames: the time of the eighth, and on in real time up to the next",
         Join({running, {Ask(70'000, 2070), Ask(75'000, 2075), Ask(95'000, 2080)}})},
        {"each further quarter frame a quarter frame on",
         Join({running, QuarterFrames(80'000, 0, 0, 2, 2, TMtcRate::Fps25, 3), {Ask(100'000, 2100)}})},
        {"before eight in order nothing runs", Join({QuarterFrames(0, 0, 0, 2, 0, TMtcRate::Fps25, 8, 3), {Ask(80'000, 0)}})},
        {"a full frame puts the position there and holds it",
         Join({running, {Put(FullFrame(100'000, 0x61, 2, 3, 15), TFollowEvent::Located), Ask(200'000, 3723500)}})},
        {"at 29.97 drop frame", Join({dropFrame, {Ask(7 * 8'341, (1800 + 1.75) * 1001.0 / 30)}})},
        {"quarter frames running backwards hold",
         Join({running, {Put(At(80'000, 0xF1, 0x60), TFollowEvent::Stopped), Ask(90'000, 2070)}})},
        {"quarter frames that stop hold after four",
         Join({running, {Ask(70'000 + 41'000, 2080, TFollowEvent::Lost), Ask(500'000, 2080)}})},
    };
    // More worked values. Piece 6 (0x60) after piece 7 runs backwards, reports Stopped and holds
    // 2070. With no more pieces, 41 ms after the last one, just over four 10 ms quarter frames,
    // Check reports Lost and the position stays at 2080. Answers are compared within 0.01 ms.
    for (const auto& c : cases)
        RunScript<TMtcFollower>(c.What, c.Steps, [](const TMtcFollower& f, int64_t t) { return f.MsAt(t); }, 0.01);
}

// 120 beats per minute for a bar (division 480: 2 s), then 60 (4 s a bar) for three bars.
std::string TwoTempoSong()
{
    TTrackBytes conductor;
    // At tick 1920, one 4/4 bar at division 480, the tempo becomes 0x0F4240 = 1000000 µs per
    // quarter, which is 60 bpm. Before that the default of 120 bpm applies.
    conductor.Event(1920, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}).End(0);
    TTrackBytes music;
    // The note ends at tick 7680, four bars: 2000 ms + 3 × 4000 ms = 14000 ms, the length asserted
    // below.
    music.Event(0, {0x90, 60, 100}).Event(7680, {0x80, 60, 0}).End(0);
    return SmfFile(1, 480, {conductor.Chunk(), music.Chunk()});
}

TEST(ExternalFollower, ClocksBecomeSongTimeThroughTheTempoMapAndStayInsideTheSong)
{
    TSong song;
    DecodeWithTimeMap(song, TwoTempoSong());
    song.MidiFileLoaded = true;
    ASSERT_EQ(song.SongLength, 14000);
    TExternalFollower follower;
    follower.SetSong(&song);
    std::vector<QString> status;
    // Sixteenth 20 (tick 2400: one 60 bpm quarter after the change) = 2000 + 1000 ms.
    follower.Put(At(0, 0xF2, 20, 0), status);
    EXPECT_EQ(follower.PositionAt(0).Ms, 3000);
    EXPECT_EQ(follower.PositionAt(0).Source, TFollowedPosition::Clock);
    // A Song Position Pointer only locates; it does not start playing.
    EXPECT_FALSE(follower.PositionAt(0).Running);
    // A Song Position Pointer beyond the end holds at the end, and says so once.
    follower.Put(At(1, 0xF2, 0x7F, 0x7F), status);
    // The same pointer again must not add a second status line.
    follower.Put(At(2, 0xF2, 0x7F, 0x7F), status);
    EXPECT_EQ(follower.PositionAt(2).Ms, 14000);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].contains(QStringLiteral("hinter dem Ende")));
    // Half a clock at 120 bpm (division 480: 10 ticks) is between two ticks of a coarse song.
    follower.Put(At(10, 0xFA), status);
    follower.Put(At(20, 0xF8), status);
    follower.Put(At(20 + k120, 0xF8), status);
    // Clock 1 plus half a clock is 1.5 × 20 ticks = 30 ticks, and at 120 bpm that is 30 × 1.0417 =
    // 31.25 ms, reported as 31.
    EXPECT_EQ(follower.PositionAt(20 + k120 + k120 / 2).Ms, 31);
    EXPECT_TRUE(follower.PositionAt(20 + k120).Running);

    // Time code wins once it tells a position; without the clock only time code counts.
    follower.Put(FullFrame(100'000, 0x20, 0, 0, 10), status);
    EXPECT_EQ(follower.PositionAt(100'000).Source, TFollowedPosition::TimeCode);
    // Frame 10 at 25 fps is 10 × 40 = 400 ms.
    EXPECT_EQ(follower.PositionAt(100'000).Ms, 400);
    follower.SetAcceptClock(false);
    follower.Put(At(200'000, 0xFA), status);
    follower.Put(At(200'000, 0xF8), status);
    // Once clock is refused, a Start and a clock leave the source at TimeCode.
    EXPECT_EQ(follower.PositionAt(200'000).Source, TFollowedPosition::TimeCode);
}

TEST(ExternalFollower, WithoutASongThereIsNoPosition)
{
    TExternalFollower follower;
    std::vector<QString> status;
    // Without SetSong there is no song to map the sixteenths onto, so the pointer gives neither a
    // position nor a status line.
    follower.Put(At(0, 0xF2, 20, 0), status);
    EXPECT_EQ(follower.PositionAt(0).Ms, 0);
    EXPECT_TRUE(status.empty());
}

}  // namespace
}  // namespace kantiro::test
