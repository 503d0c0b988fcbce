#pragma once

#include "audio/stereo_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace kantiro::test {

// The frequency of the strongest tone near `guess` (within ±`rangeCents`), found with a
// Hann-windowed DTFT scanned finely and refined by a parabola: a clean tone over a second is
// measured to well under a cent.
inline double ToneFrequency(const std::vector<float>& mono, double rate, double guess, double rangeCents = 150)
{
    const size_t n = mono.size();
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i)
        windowed[i] = mono[i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1)));
    const auto power = [&](double frequency) {
        const double w = 2 * M_PI * frequency / rate;
        const double coefficient = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (double x : windowed) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    };
    const double low = guess * std::pow(2.0, -rangeCents / 1200);
    const double high = guess * std::pow(2.0, rangeCents / 1200);
    // Coarse in steps of the window's resolution, then fine around the best.
    const double coarse = rate / static_cast<double>(n);
    double best = low;
    double bestPower = -1;
    for (double f = low; f <= high; f += coarse) {
        const double p = power(f);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    const double step = coarse / 16;
    const double around = best;
    for (double f = around - coarse; f <= around + coarse; f += step) {
        const double p = power(f);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    // Parabola through the log powers around the best step.
    const double a = std::log(power(best - step));
    const double b = std::log(bestPower);
    const double c = std::log(power(best + step));
    const double denominator = a - 2 * b + c;
    return denominator < 0 ? best + 0.5 * step * (a - c) / denominator : best;
}

// The median of the tone's frequency over windows of `windowFrames`: a recording from a real
// sound server may hold a short gap where the machine was busy, and the few windows around it
// must not pull the measure of the whole.
inline double MedianToneFrequency(const std::vector<float>& mono, double rate, double guess, size_t windowFrames)
{
    std::vector<double> frequencies;
    for (size_t from = 0; from + windowFrames <= mono.size(); from += windowFrames)
        frequencies.push_back(ToneFrequency(std::vector<float>(mono.begin() + static_cast<long>(from),
                                                               mono.begin() + static_cast<long>(from + windowFrames)),
                                            rate, guess));
    if (frequencies.empty())
        return 0;
    std::nth_element(frequencies.begin(), frequencies.begin() + static_cast<long>(frequencies.size() / 2),
                     frequencies.end());
    return frequencies[frequencies.size() / 2];
}

inline double Cents(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

// The left channel of interleaved stereo from `from` for `count` frames.
inline std::vector<float> LeftOf(const std::vector<float>& stereo, size_t from, size_t count)
{
    std::vector<float> left(count);
    for (size_t i = 0; i < count && 2 * (from + i) < stereo.size(); ++i)
        left[i] = stereo[2 * (from + i)];
    return left;
}

// A source of stereo frames computed from their index: a sine, noise, anything.
class TFunctionSource final : public IStereoSource {
public:
    TFunctionSource(int64_t frames, std::function<float(int64_t, int)> sample) : frames_(frames), sample_(std::move(sample)) {}
    size_t Read(float* stereo, size_t frames) noexcept override
    {
        const auto count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(frames), frames_ - position_));
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < 2; ++c)
                stereo[2 * i + static_cast<size_t>(c)] = sample_(position_ + static_cast<int64_t>(i), c);
        position_ += static_cast<int64_t>(count);
        return count;
    }
    bool Finished() const noexcept override { return position_ >= frames_; }
    void Seek(int64_t frame) { position_ = frame; }

private:
    int64_t frames_;
    std::function<float(int64_t, int)> sample_;
    int64_t position_ = 0;
};

}  // namespace kantiro::test
