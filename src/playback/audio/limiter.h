#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kantiro {

// A look-ahead peak limiter for stereo: no sample leaves above the ceiling (-1 dBFS, leaving
// room for the peaks between samples that a converter makes). The gain needed by the loudest
// sample of a short window ahead is held over the window and smoothed by a moving average of
// the same length, so the gain is down before a peak arrives, with no step in it; it then
// returns to unity over the release time. Where nothing needs limiting the gain is exactly 1
// and the samples pass unchanged, only delayed by LatencyFrames().
// Thread safety: one processing thread; all memory is taken in the constructor.
class TLimiter {
public:
    static constexpr double kCeilingDb = -1.0;
    static constexpr double kLookAheadMs = 1.5;
    static constexpr double kReleaseMs = 100.0;

    explicit TLimiter(uint32_t rate);

    // Frames by which the output lags the input.
    size_t LatencyFrames() const { return window_ - 1; }
    float Ceiling() const { return ceiling_; }
    // Forgets everything (silence in the delay).
    void Reset() noexcept;
    // Limits interleaved stereo frames in place.
    void Process(float* stereo, size_t frames) noexcept;

private:
    size_t window_;
    float ceiling_;
    double release_;
    std::vector<float> delay_;  // the last window_ - 1 input frames, stereo
    size_t delayAt_ = 0;
    // The smallest needed gain over the window: a monotonic queue of (frame, gain).
    std::vector<int64_t> queueFrame_;
    std::vector<float> queueGain_;
    size_t queueHead_ = 0;
    size_t queueSize_ = 0;
    double held_ = 1.0;
    // The moving average of the held gain.
    std::vector<float> box_;
    size_t boxAt_ = 0;
    double boxSum_ = 0;
    int64_t frame_ = 0;
};

}  // namespace kantiro
