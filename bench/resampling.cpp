// The software synthesizer's conversion to the device's rate: the band-limited filter of the
// audio callback (TDriftResampler) beside the linear interpolation it replaced, which lives on
// only here. For device rates of 44.1, 48 and 96 kHz each row gives the CPU time of one
// callback of 256 frames that follows the queue's fill level, and as counters the level of
// tones of 1, 5, 10 and 15 kHz after the conversion (dB against the tone put in) and the
// strongest alias or image of the 15 kHz tone (dB against the tone). The tones are converted
// at a clock drift of 0.1 %, so that at 44.1 kHz too the interpolation's phase sweeps.
#include "audio/audio_analysis.h"

#include "audio/drift_resampler.h"
#include "spsc_ring.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

using namespace kantiro;

namespace {

constexpr uint32_t kSynthRate = 44100;
constexpr uint32_t kBlock = 256;
constexpr double kSpeed = 1.001;
constexpr float kAmplitude = 0.5f;
constexpr size_t kWarmUp = 8192;
constexpr size_t kAnalysed = 65536;

// The callback's conversion as it was: linear interpolation between the two synthesizer
// frames around each device frame, with the same fill-level follower.
class TLinearBaseline {
public:
    bool Setup(uint32_t inputRate, uint32_t outputRate, uint32_t blockFrames)
    {
        inputRate_ = inputRate;
        step_ = static_cast<double>(inputRate) / outputRate;
        input_.assign((static_cast<size_t>(std::ceil(blockFrames * step_ * (1 + TDriftResampler::kMaxDrift))) + 4) * 2,
                      0.0f);
        Restart();
        return true;
    }
    uint32_t DelayFrames() const { return 0; }
    double Step() const { return step_; }
    void SetFillTarget(double frames) { fillTarget_ = frames; }
    void Restart()
    {
        phase_ = 0;
        fillAverage_ = fillTarget_;
        std::fill(std::begin(previous_), std::end(previous_), 0.0f);
        std::fill(std::begin(next_), std::end(next_), 0.0f);
    }
    size_t Play(TSpscRing<float>& ring, float* output, uint32_t frames, bool following)
    {
        double speed = 1.0;
        if (following) {
            fillAverage_ += 0.02 * (static_cast<double>(ring.Readable() / 2) - fillAverage_);
            speed += std::clamp((fillAverage_ - fillTarget_) / (TDriftResampler::kDriftCorrectionSeconds * inputRate_),
                                -TDriftResampler::kMaxDrift, TDriftResampler::kMaxDrift);
        }
        return Convert(ring, output, frames, speed);
    }
    size_t Convert(TSpscRing<float>& ring, float* output, uint32_t frames, double speed)
    {
        const double step = step_ * speed;
        const double end = phase_ + frames * step;
        const auto consumed = static_cast<size_t>(end);
        if ((consumed + 2) * 2 > input_.size()) {
            std::fill(output, output + size_t{frames} * 2, 0.0f);
            return 0;
        }
        std::copy(previous_, previous_ + 2, input_.begin());
        std::copy(next_, next_ + 2, input_.begin() + 2);
        const size_t wanted = consumed * 2;
        const size_t got = ring.Read(input_.data() + 4, wanted);
        std::fill(input_.begin() + 4 + static_cast<std::ptrdiff_t>(got),
                  input_.begin() + 4 + static_cast<std::ptrdiff_t>(wanted), 0.0f);
        for (unsigned i = 0; i < frames; ++i) {
            const double position = phase_ + i * step;
            const auto index = static_cast<size_t>(position);
            const auto fraction = static_cast<float>(position - static_cast<double>(index));
            for (size_t c = 0; c < 2; ++c) {
                const float a = input_[index * 2 + c];
                const float b = input_[(index + 1) * 2 + c];
                output[i * 2 + c] = a + (b - a) * fraction;
            }
        }
        std::copy(input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2),
                  input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 2), previous_);
        std::copy(input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 2),
                  input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 4), next_);
        phase_ = end - static_cast<double>(consumed);
        return (wanted - got) / 2;
    }

private:
    uint32_t inputRate_ = 0;
    std::vector<float> input_;
    double step_ = 1.0;
    double phase_ = 0.0;
    double fillTarget_ = 0.0;
    double fillAverage_ = 0.0;
    float previous_[2] = {0, 0};
    float next_[2] = {0, 0};
};

// Interleaved stereo frames of a sine at the synthesizer's rate.
std::vector<float> Tone(double frequency, size_t frames)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<float>(kAmplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / kSynthRate));
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    return samples;
}

// The left channel of a tone converted in device blocks at kSpeed, past the onset.
template <typename TPath>
std::vector<float> Converted(uint32_t rate, double frequency)
{
    TPath path;
    path.Setup(kSynthRate, rate, kBlock);
    const size_t blocks = (kWarmUp + kAnalysed) / kBlock;
    const std::vector<float> input = Tone(frequency, static_cast<size_t>(blocks * kBlock * path.Step() * kSpeed) + 1024);
    TSpscRing<float> ring(input.size());
    ring.Write(input.data(), input.size());
    std::vector<float> block(size_t{kBlock} * 2);
    std::vector<float> left;
    for (size_t b = 0; b < blocks; ++b) {
        path.Convert(ring, block.data(), kBlock, kSpeed);
        for (uint32_t i = 0; i < kBlock; ++i)
            left.push_back(block[2 * i]);
    }
    return std::vector<float>(left.begin() + kWarmUp, left.end());
}

void Fft(std::vector<std::complex<double>>& values)
{
    const size_t n = values.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> factor = 1;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * factor;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                factor *= turn;
            }
        }
    }
}

// The amplitude of the strongest sine in the samples (Blackman-Harris window, whose side
// lobes stay below -92 dB).
double StrongestSine(const std::vector<float>& samples)
{
    std::vector<std::complex<double>> values(samples.size());
    double windowSum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double x = 2 * M_PI * static_cast<double>(i) / static_cast<double>(samples.size());
        const double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        windowSum += window;
        values[i] = samples[i] * window;
    }
    Fft(values);
    double strongest = 0;
    for (size_t k = 1; k < values.size() / 2; ++k)
        strongest = std::max(strongest, std::abs(values[k]) * 2 / windowSum);
    return strongest;
}

// In dB, to a hundredth.
double Db(double ratio)
{
    return std::round(2000 * std::log10(ratio)) / 100 + 0.0;  // no "-0"
}

template <typename TPath>
void Callback(benchmark::State& state)
{
    const auto rate = static_cast<uint32_t>(state.range(0));
    const std::pair<double, const char*> probes[] = {
        {1000, "01kHz_dB"}, {5000, "05kHz_dB"}, {10000, "10kHz_dB"}, {15000, "15kHz_dB"}};
    for (const auto& [frequency, counter] : probes) {
        const std::vector<float> output = Converted<TPath>(rate, frequency);
        const test::TToneFit fit = test::FitTone(output, frequency * kSpeed, rate);
        state.counters[counter] = Db(fit.Amplitude / kAmplitude);
        if (frequency == 15000.0) {
            // Everything but the tone itself: the aliases and images the conversion made.
            std::vector<float> rest(output.size());
            for (size_t i = 0; i < output.size(); ++i) {
                const double angle = 2 * M_PI * frequency * kSpeed * static_cast<double>(i) / rate;
                rest[i] = output[i] - static_cast<float>(fit.Amplitude * std::sin(angle + fit.Phase));
            }
            state.counters["alias15kHz_dB"] = Db(StrongestSine(rest) / fit.Amplitude);
        }
    }

    // One callback that follows the fill level, the ring refilled outside the measured time.
    TPath path;
    path.Setup(kSynthRate, rate, kBlock);
    const size_t queued = kSynthRate / 100;
    path.SetFillTarget(static_cast<double>(queued));
    const std::vector<float> input = Tone(440, kSynthRate);
    TSpscRing<float> ring(input.size() + queued * 2);
    ring.Write(input.data(), input.size());
    path.Restart();
    std::vector<float> output(size_t{kBlock} * 2);
    for (auto _ : state) {
        if (ring.Readable() / 2 < queued) {
            state.PauseTiming();
            ring.Write(input.data(), input.size());
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(path.Play(ring, output.data(), kBlock, true));
        benchmark::ClobberMemory();
    }
}

void Filter(benchmark::State& state)
{
    Callback<TDriftResampler>(state);
}

void Linear(benchmark::State& state)
{
    Callback<TLinearBaseline>(state);
}

}  // namespace

BENCHMARK(Filter)->ArgName("rate")->Arg(44100)->Arg(48000)->Arg(96000);
BENCHMARK(Linear)->ArgName("rate")->Arg(44100)->Arg(48000)->Arg(96000);
BENCHMARK_MAIN();
