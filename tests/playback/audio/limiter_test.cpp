/*
 * Checks the limiter on 48 kHz stereo sines. Loud input never leaves above the ceiling, quiet
 * input comes out bit for bit and only delayed by LatencyFrames(), and after a loud burst the gain
 * returns to unity.
 */
#include "audio/limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kantiro::test {
namespace {

constexpr uint32_t kRate = 48000;

std::vector<float> Tone(size_t frames, double amplitude, double frequency = 1000)
{
    std::vector<float> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        stereo[2 * i] = stereo[2 * i + 1] =
            static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / kRate));
    return stereo;
}

TEST(Limiter, NothingLeavesAboveTheCeiling)
{
    TLimiter limiter(kRate);
    // A tone at +6 dBFS with a single spike of +12 dBFS in it.
    std::vector<float> stereo = Tone(kRate, 2.0);
    // The spike sits on the left sample of frame 10000 only, at twice the tone's own peak.
    stereo[2 * 10000] = 4.0f;
    limiter.Process(stereo.data(), kRate);
    float peak = 0;
    for (float sample : stereo)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, limiter.Ceiling());
    EXPECT_GT(peak, limiter.Ceiling() * 0.95f) << "limited to the ceiling, not far below";
}

TEST(Limiter, QuietMusicPassesUnchangedOnlyDelayed)
{
    TLimiter limiter(kRate);
    const std::vector<float> input = Tone(4800, 0.8);
    std::vector<float> stereo = input;
    limiter.Process(stereo.data(), 4800);
    const size_t delay = limiter.LatencyFrames();
    // The delay line starts silent, so the first LatencyFrames() frames are exact zeros.
    for (size_t i = 0; i < delay * 2; ++i)
        ASSERT_EQ(stereo[i], 0.0f);
    // Exact equality demands a gain of exactly 1 for the tone of amplitude 0.8.
    for (size_t i = delay * 2; i < stereo.size(); ++i)
        ASSERT_EQ(stereo[i], input[i - delay * 2]) << i;
}

// After a loud moment the gain comes back: a second later quiet music passes unchanged.
TEST(Limiter, TheGainReturnsAfterAPeak)
{
    TLimiter limiter(kRate);
    std::vector<float> loud = Tone(4800, 3.0);
    limiter.Process(loud.data(), 4800);
    std::vector<float> quiet = Tone(kRate, 0.5);
    const std::vector<float> original = quiet;
    limiter.Process(quiet.data(), kRate);
    const size_t delay = limiter.LatencyFrames();
    // Only the last 100 frames of the quiet second are checked, so the gain has nearly a second to
    // recover from the 100 ms at amplitude 3.0.
    for (size_t i = kRate - 100; i < kRate; ++i)
        ASSERT_EQ(quiet[2 * i], original[2 * (i - delay)]) << i;
}

}  // namespace
}  // namespace kantiro::test
