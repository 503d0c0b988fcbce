#include "audio/audio_analysis.h"

#include "audio/drift_resampler.h"
#include "spsc_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kantiro::test {
namespace {

constexpr uint32_t kSynthRate = 44100;
constexpr uint32_t kBlock = 256;

// Writes stereo frames into the ring, a sine of `frequency` (0: silence) that goes on where
// the last call stopped.
class TToneWriter {
public:
    explicit TToneWriter(double frequency, float amplitude = 0.5f) : frequency_(frequency), amplitude_(amplitude) {}
    void Write(TSpscRing<float>& ring, size_t frames)
    {
        std::vector<float> samples(frames * 2);
        for (size_t i = 0; i < frames; ++i, ++written_) {
            const auto value = static_cast<float>(
                amplitude_ * std::sin(2 * M_PI * frequency_ * static_cast<double>(written_) / kSynthRate));
            samples[2 * i] = value;
            samples[2 * i + 1] = value;
        }
        ASSERT_EQ(ring.Write(samples.data(), samples.size()), samples.size()) << "the test's ring is full";
    }

private:
    double frequency_;
    float amplitude_;
    uint64_t written_ = 0;
};

// The left channel of `frames` device frames converted in device blocks at a fixed speed,
// the ring kept filled with the tone.
std::vector<float> ConvertTone(TDriftResampler& resampler, double frequency, uint32_t frames, double speed)
{
    TSpscRing<float> ring(size_t{1} << 16);
    TToneWriter tone(frequency);
    std::vector<float> left;
    std::vector<float> block(size_t{kBlock} * 2);
    while (left.size() < frames) {
        tone.Write(ring, kBlock * 2 - ring.Readable() / 2);
        EXPECT_EQ(resampler.Convert(ring, block.data(), kBlock, speed), 0u);
        for (uint32_t i = 0; i < kBlock; ++i)
            left.push_back(block[2 * i]);
    }
    return left;
}

// Linear interpolation loses 3.4 dB at 15 kHz and mirrors the tone at -11 dB; a slow
// drift at the same rate sweeps that loss through the sound. The filter keeps high notes at
// their level and their mirror images below -70 dB, at every device rate and while the
// speed follows a drift.
TEST(DriftResampler, HighTonesKeepTheirLevelWithoutAliasesAtEveryDeviceRate)
{
    struct TCase {
        uint32_t Rate;
        double Speed;
        double Frequency;
    };
    for (const TCase& c : {TCase{48000, 1.0, 10000}, TCase{48000, 1.0, 15000}, TCase{96000, 1.0, 15000},
                           TCase{44100, 1.002, 15000}, TCase{48000, 0.996, 10000}}) {
        SCOPED_TRACE(testing::Message() << c.Rate << " Hz, speed " << c.Speed << ", " << c.Frequency << " Hz");
        TDriftResampler resampler;
        ASSERT_TRUE(resampler.Setup(kSynthRate, c.Rate, kBlock));
        const std::vector<float> output = ConvertTone(resampler, c.Frequency, 8192 + 16384, c.Speed);
        // Past the onset of the tone, whose step is not band-limited.
        const std::vector<float> steady(output.begin() + 8192, output.end());
        const TToneFit fit = FitTone(steady, c.Frequency * c.Speed, c.Rate);
        EXPECT_NEAR(20 * std::log10(fit.Amplitude / 0.5), 0.0, 0.5);
        EXPECT_LT(fit.ResidualDb(), -70.0);
    }
}

// The player starts its clock when the device has played the silence in front: a click
// right behind that silence must be heard exactly there, and the frames the filter reads
// ahead (which the fill target counts) must be those DelayFrames() says.
TEST(DriftResampler, AClickBehindTheSilenceInFrontIsPlayedAtItsPlace)
{
    for (const uint32_t rate : {44100u, 48000u, 96000u}) {
        SCOPED_TRACE(rate);
        TDriftResampler resampler;
        ASSERT_TRUE(resampler.Setup(kSynthRate, rate, kBlock));
        // The end of an earlier song, which the start of this one forgets.
        ConvertTone(resampler, 1000, kBlock, 1.0);
        resampler.Restart();
        TSpscRing<float> song(size_t{1} << 16);
        const size_t silence = 617;
        std::vector<float> input(size_t{4000} * 2, 0.0f);
        input[silence * 2] = input[silence * 2 + 1] = 1.0f;
        song.Write(input.data(), input.size());

        std::vector<float> output(size_t{kBlock} * 2);
        std::vector<float> left;
        for (int block = 0; block < 8; ++block) {
            resampler.Convert(song, output.data(), kBlock, 1.0);
            for (uint32_t i = 0; i < kBlock; ++i)
                left.push_back(output[2 * i]);
            const double played = (block + 1) * kBlock * resampler.Step();
            const double taken = 4000.0 - static_cast<double>(resampler.Queued(song));
            EXPECT_NEAR(taken - played, resampler.DelayFrames(), 1.0) << "block " << block;
        }
        const auto peak = std::max_element(left.begin(), left.end());
        EXPECT_NEAR(static_cast<double>(peak - left.begin()), silence / resampler.Step(), 0.5);
        EXPECT_GT(*peak, 0.5f);
    }
}

// The device's clock and the synthesizer's differ (here by 0.2 %, either way): while the song
// plays, the callback takes more or fewer frames so that the queue neither runs dry nor grows,
// over half a minute of playing.
TEST(DriftResampler, FollowsADriftBetweenTheClocksWithoutRunningDry)
{
    for (const double skew : {-0.002, 0.002}) {
        SCOPED_TRACE(skew);
        const uint32_t rate = 48000;
        TDriftResampler resampler;
        ASSERT_TRUE(resampler.Setup(kSynthRate, rate, kBlock));
        const size_t silence = 617;
        resampler.SetFillTarget(silence - resampler.DelayFrames() - resampler.Step() * kBlock / 2);
        resampler.Restart();
        TSpscRing<float> ring(size_t{2} * kSynthRate * 2);
        TToneWriter tone(440);
        tone.Write(ring, silence);
        std::vector<float> output(size_t{kBlock} * 2);
        size_t missing = 0;
        uint64_t written = 0;
        double largestDeviation = 0;
        for (uint64_t block = 0; block < uint64_t{30} * rate / kBlock; ++block) {
            missing += resampler.Play(ring, output.data(), kBlock, block > 0);
            const auto due = static_cast<uint64_t>(std::llround(static_cast<double>((block + 1) * kBlock) / rate *
                                                                kSynthRate * (1 + skew)));
            tone.Write(ring, due - written);
            written = due;
            if (block * kBlock > uint64_t{10} * rate)
                largestDeviation = std::max(largestDeviation, std::abs(static_cast<double>(resampler.Queued(ring)) -
                                                                       resampler.FillTarget()));
        }
        EXPECT_EQ(missing, 0u);
        // The correction needs a deviation in proportion to the drift, plus one block's frames.
        EXPECT_LT(largestDeviation, std::abs(skew) * TDriftResampler::kDriftCorrectionSeconds * kSynthRate + kBlock);
    }
}

}  // namespace
}  // namespace kantiro::test
