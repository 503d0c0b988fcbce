// The stretcher and the chain around it, on sources computed in the test: untouched samples
// at 0 semitones and 100 %, the pitch and the length of what is stretched, and changes while
// it plays without a click or a gap.
#include "audio/tone_measure.h"

#include "audio/audio_chain.h"
#include "audio/stretcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kantiro::test {
namespace {

constexpr uint32_t kRate = 48000;

std::function<float(int64_t, int)> Sine(double frequency, double amplitude = 0.5)
{
    return [=](int64_t frame, int) {
        return static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(frame) / kRate));
    };
}

// Noise that depends on the frame alone (a hash of it), a different value on each side.
std::function<float(int64_t, int)> Noise(double amplitude)
{
    return [=](int64_t frame, int channel) {
        uint64_t x = static_cast<uint64_t>(frame * 2 + channel) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 32;
        return static_cast<float>(amplitude * (static_cast<double>(x % 2000001) / 1000000.0 - 1.0));
    };
}

// Everything the chain gives, in blocks of `block` frames, with `between` called before each.
std::vector<float> RenderAll(TAudioChain& chain, IStereoSource& source, size_t block,
                             const std::function<void(size_t)>& between = {})
{
    std::vector<float> out;
    std::vector<float> buffer(block * 2);
    while (!chain.Finished()) {
        if (between)
            between(out.size() / 2);
        const size_t got = chain.Render(source, buffer.data(), block);
        if (got == 0 && !chain.Finished())
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(got * 2));
    }
    return out;
}

TEST(Stretcher, AtNoKeyAndFullTempoTheSamplesPassUntouched)
{
    for (size_t block : {size_t{7}, size_t{256}, size_t{1000}, size_t{4096}}) {
        SCOPED_TRACE(block);
        TFunctionSource source(48000, Noise(0.8));
        TFunctionSource reference(48000, Noise(0.8));
        TAudioChain chain(kRate, TStretchEngine::Finer);
        const std::vector<float> out = RenderAll(chain, source, block);
        std::vector<float> expected(48000 * 2);
        reference.Read(expected.data(), 48000);
        ASSERT_EQ(out.size(), expected.size());
        EXPECT_TRUE(out == expected) << "bit for bit";
    }
}

// A 440 Hz tone moved by whole semitones lands on the tempered note, and its length stays. The
// bench measures to a fraction of a cent; R2, a plain phase vocoder, wobbles by up to a
// quarter of a semitone on a pure tone (still far from the next semitone).
TEST(Stretcher, TheKeyMovesTheToneBySemitonesAndKeepsTheLength)
{
    for (TStretchEngine engine : {TStretchEngine::Finer, TStretchEngine::Faster}) {
        for (int key : {-6, -3, -1, 1, 3, 6}) {
            SCOPED_TRACE(testing::Message() << "engine " << int(engine) << " key " << key);
            TFunctionSource source(3 * kRate, Sine(440));
            TAudioChain chain(kRate, engine);
            chain.SetKey(key);
            chain.Restart(0);
            const std::vector<float> out = RenderAll(chain, source, 512);
            EXPECT_NEAR(static_cast<double>(out.size() / 2), 3.0 * kRate, 0.005 * 3 * kRate);
            const double target = 440 * std::pow(2.0, key / 12.0);
            const double tolerance = engine == TStretchEngine::Finer ? 5.0 : 30.0;
            EXPECT_NEAR(Cents(ToneFrequency(LeftOf(out, kRate, kRate), kRate, target), target), 0.0, tolerance);
        }
    }
}

TEST(Stretcher, TheTempoChangesTheLengthAndKeepsThePitch)
{
    for (int tempo : {50, 80, 120, 150}) {
        SCOPED_TRACE(tempo);
        TFunctionSource source(6 * kRate, Sine(440));
        TAudioChain chain(kRate, TStretchEngine::Finer);
        chain.SetTempo(tempo);
        chain.Restart(0);
        const std::vector<float> out = RenderAll(chain, source, 512);
        const double expected = 6.0 * kRate * 100 / tempo;
        EXPECT_NEAR(static_cast<double>(out.size() / 2), expected, 0.005 * expected);
        EXPECT_NEAR(Cents(ToneFrequency(LeftOf(out, 2 * kRate, kRate), kRate, 440), 440), 0.0, 5.0);
        EXPECT_NEAR(chain.SongFrame(), 6.0 * kRate, 0.005 * 6 * kRate) << "the song's end is reached";
    }
}

// Short bursts of a 2 kHz tone every 250 ms from 100 ms on: their onsets show where the music
// stands in time.
std::function<float(int64_t, int)> Bursts()
{
    return [](int64_t frame, int) {
        const int64_t within = (frame - 4800) % 12000;
        if (frame < 4800 || within >= 480)
            return 0.0f;
        return static_cast<float>(0.5 * std::sin(2 * M_PI * 2000.0 * static_cast<double>(within) / kRate));
    };
}

// The frames where the bursts begin, at least `apart` frames from each other: where the level
// (over 1 ms) first reaches half of the burst's loudest, however the stretcher smears it.
std::vector<double> Onsets(const std::vector<float>& stereo, double apart)
{
    const size_t window = kRate / 1000;
    std::vector<double> level;
    for (size_t from = 0; from + window <= stereo.size() / 2; from += window) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
            sum += double{stereo[2 * i]} * stereo[2 * i];
        level.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    const double loudest = *std::max_element(level.begin(), level.end());
    std::vector<double> onsets;
    for (size_t i = 0; i < level.size(); ++i) {
        if (level[i] < loudest / 2 || (!onsets.empty() && static_cast<double>(i * window) - onsets.back() < apart))
            continue;
        onsets.push_back(static_cast<double>(i * window));
    }
    return onsets;
}

// The music itself goes at the tempo: the bursts follow each other at their spacing over the
// tempo, and the first one is where the tempo puts it (the length alone would not show it).
TEST(Stretcher, TheMusicGoesAtTheTempo)
{
    for (TStretchEngine engine : {TStretchEngine::Finer, TStretchEngine::Faster}) {
        for (int tempo : {50, 80, 120, 150}) {
            SCOPED_TRACE(testing::Message() << "engine " << int(engine) << " tempo " << tempo);
            TFunctionSource source(6 * kRate, Bursts());
            TAudioChain chain(kRate, engine);
            chain.SetTempo(tempo);
            chain.Restart(0);
            const double spacing = 12000.0 * 100 / tempo;
            const std::vector<double> onsets = Onsets(RenderAll(chain, source, 512), 0.6 * spacing);
            ASSERT_GE(onsets.size(), 20u);
            const double measured = (onsets.back() - onsets.front()) / static_cast<double>(onsets.size() - 1);
            EXPECT_NEAR(measured, spacing, 0.005 * spacing);
            // Within 10 ms: at half speed the stretcher spreads a burst's attack over a few ms.
            EXPECT_NEAR(onsets.front(), 4800.0 * 100 / tempo, 0.01 * kRate);
        }
    }
}

// The largest step between neighbouring samples, and the quietest 10 ms, of a tone whose key
// changes while it plays: a click is a step far above the tone's own, a gap a quiet stretch.
struct TSmoothness {
    double LargestStep = 0;
    double QuietestRms = 1;
};

TSmoothness Smoothness(const std::vector<float>& stereo, size_t from, size_t to)
{
    TSmoothness result;
    for (size_t i = from + 1; i < to; ++i)
        result.LargestStep = std::max(result.LargestStep, std::fabs(double{stereo[2 * i]} - stereo[2 * (i - 1)]));
    for (size_t start = from; start + 480 <= to; start += 240) {
        double sum = 0;
        for (size_t i = start; i < start + 480; ++i)
            sum += double{stereo[2 * i]} * stereo[2 * i];
        result.QuietestRms = std::min(result.QuietestRms, std::sqrt(sum / 480));
    }
    return result;
}

TEST(Stretcher, KeyAndTempoChangeWhileItPlaysWithoutAClickOrAGap)
{
    for (TStretchEngine engine : {TStretchEngine::Finer, TStretchEngine::Faster}) {
        SCOPED_TRACE(int(engine));
        TFunctionSource source(12 * kRate, Sine(440, 0.5));
        TAudioChain chain(kRate, engine);
        // 0 → +3 → +3 at 120 % → -2 at 120 % → 0 at 100 %, a change every two seconds.
        const std::vector<float> out = RenderAll(chain, source, 256, [&](size_t done) {
            const size_t second = done / kRate;
            chain.SetKey(second < 2 ? 0 : second < 4 ? 3 : second < 6 ? 3 : second < 8 ? -2 : 0);
            chain.SetTempo(second >= 4 && second < 8 ? 120 : 100);
        });
        // A 554 Hz tone of amplitude 0.5 steps at most 0.036 between samples.
        const TSmoothness smooth = Smoothness(out, kRate / 2, out.size() / 2 - kRate / 2);
        EXPECT_LT(smooth.LargestStep, 0.08);
        // R3 holds the tone's level; R2 itself lets a pure tone beat down by half at times.
        // A gap would be far below either.
        const double toneRms = 0.5 / std::sqrt(2.0);
        EXPECT_GT(smooth.QuietestRms, (engine == TStretchEngine::Finer ? 0.8 : 0.25) * toneRms) << "no gap";
        // Back at 0 semitones and 100 % the tone is 440 Hz again.
        EXPECT_NEAR(Cents(ToneFrequency(LeftOf(out, out.size() / 2 - kRate, kRate / 2), kRate, 440), 440), 0.0, 5.0);
    }
}

// Back to untouched samples after stretching, the song goes on where the stretched music had
// got to, and from then on the samples are the source's exactly.
TEST(Stretcher, BackAtNoKeyTheSourcePassesAgainFromWhereTheMusicWas)
{
    TFunctionSource source(8 * kRate, Noise(0.5));
    TStretcher stretcher(kRate, TStretchEngine::Finer);
    std::vector<float> block(256 * 2);
    std::vector<float> out;
    stretcher.SetTempo(125);
    while (out.size() / 2 < 2 * kRate) {
        const size_t got = stretcher.Render(source, block.data(), 256);
        out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(got * 2));
    }
    EXPECT_NEAR(stretcher.SongFrame(), 2.5 * kRate, 0.01 * kRate) << "at 125 %, 2 s of output are 2.5 s of song";
    stretcher.SetTempo(100);
    size_t since = 0;
    while (!stretcher.Passing()) {
        const size_t got = stretcher.Render(source, block.data(), 256);
        ASSERT_GT(got, 0u);
        since += got;
    }
    // Since the change the output went at 100 % (gliding there within the library's delay).
    const auto place = static_cast<int64_t>(stretcher.SongFrame());
    EXPECT_NEAR(static_cast<double>(place), 2.5 * kRate + static_cast<double>(since), 0.02 * kRate);
    ASSERT_EQ(stretcher.Render(source, block.data(), 256), 256u);
    TFunctionSource reference(8 * kRate, Noise(0.5));
    reference.Seek(place);
    std::vector<float> expected(256 * 2);
    reference.Read(expected.data(), 256);
    EXPECT_TRUE(block == expected);
}

TEST(Stretcher, TellsTheEngineItRuns)
{
    EXPECT_EQ(TStretcher(48000, TStretchEngine::Finer).EngineVersion(), 3);
    EXPECT_EQ(TStretcher(48000, TStretchEngine::Faster).EngineVersion(), 2);
    // Beyond the library's rates the samples only pass.
    TStretcher high(384000, TStretchEngine::Finer);
    EXPECT_EQ(high.EngineVersion(), 0);
    high.SetKey(3);
    EXPECT_EQ(high.Key(), 0);
}

}  // namespace
}  // namespace kantiro::test
