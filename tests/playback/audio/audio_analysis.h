#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace kantiro::test {

// Root mean square of samples in -1..1.
inline double Rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += double{sample} * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Power of one frequency in the samples (Goertzel filter).
inline double PowerAt(const std::vector<float>& samples, double frequency, double rate)
{
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
    double previous = 0;
    double beforePrevious = 0;
    for (float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

// The frequency with the most power between `from` and `to` Hz, in 1 Hz steps.
inline double PeakFrequency(const std::vector<float>& samples, double rate, double from = 50, double to = 2000)
{
    double best = from;
    double bestPower = -1;
    for (double frequency = from; frequency <= to; frequency += 1) {
        const double power = PowerAt(samples, frequency, rate);
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

// A sine of a known frequency fitted to the samples by least squares,
// Amplitude * sin(2 pi frequency i / rate + Phase), and the root mean square of everything
// else (aliases, images, noise).
struct TToneFit {
    double Amplitude = 0;
    double Phase = 0;
    double ResidualRms = 0;
    // Everything else against the tone's own root mean square, in dB.
    double ResidualDb() const { return 20 * std::log10(ResidualRms / (Amplitude / std::sqrt(2.0))); }
};

inline TToneFit FitTone(const std::vector<float>& samples, double frequency, double rate)
{
    double cc = 0, ss = 0, cs = 0, yc = 0, ys = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double angle = 2 * M_PI * frequency * static_cast<double>(i) / rate;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        yc += samples[i] * c;
        ys += samples[i] * s;
    }
    const double determinant = cc * ss - cs * cs;
    const double a = (yc * ss - ys * cs) / determinant;
    const double b = (ys * cc - yc * cs) / determinant;
    double residual = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double angle = 2 * M_PI * frequency * static_cast<double>(i) / rate;
        const double error = samples[i] - (a * std::cos(angle) + b * std::sin(angle));
        residual += error * error;
    }
    return {std::hypot(a, b), std::atan2(a, b),
            samples.empty() ? 0 : std::sqrt(residual / static_cast<double>(samples.size()))};
}

// The mono mix of interleaved 16-bit stereo, as -1..1.
inline std::vector<float> MonoOf(const std::vector<int16_t>& stereo)
{
    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = (static_cast<float>(stereo[2 * i]) + static_cast<float>(stereo[2 * i + 1])) / 65536.0f;
    return mono;
}

}  // namespace kantiro::test
