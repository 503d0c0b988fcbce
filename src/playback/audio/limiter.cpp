#include "audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace kantiro {

TLimiter::TLimiter(uint32_t rate)
    : window_(std::max<size_t>(2, static_cast<size_t>(std::lround(kLookAheadMs * rate / 1000.0)))),
      ceiling_(static_cast<float>(std::pow(10.0, kCeilingDb / 20.0))),
      release_(1.0 - std::exp(-1.0 / (kReleaseMs * rate / 1000.0))),
      delay_((window_ - 1) * 2),
      queueFrame_(window_),
      queueGain_(window_),
      box_(window_)
{
    Reset();
}

void TLimiter::Reset() noexcept
{
    std::fill(delay_.begin(), delay_.end(), 0.0f);
    delayAt_ = 0;
    queueHead_ = 0;
    queueSize_ = 0;
    held_ = 1.0;
    std::fill(box_.begin(), box_.end(), 1.0f);
    boxAt_ = 0;
    boxSum_ = static_cast<double>(window_);
    frame_ = 0;
}

void TLimiter::Process(float* stereo, size_t frames) noexcept
{
    const size_t capacity = window_;
    for (size_t i = 0; i < frames; ++i, ++frame_) {
        float* sample = stereo + 2 * i;
        const float peak = std::max(std::fabs(sample[0]), std::fabs(sample[1]));
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // The smallest needed gain of the last window_ frames.
        if (queueSize_ > 0 && queueFrame_[queueHead_] <= frame_ - static_cast<int64_t>(window_)) {
            queueHead_ = (queueHead_ + 1) % capacity;
            --queueSize_;
        }
        while (queueSize_ > 0 && queueGain_[(queueHead_ + queueSize_ - 1) % capacity] >= needed)
            --queueSize_;
        queueFrame_[(queueHead_ + queueSize_) % capacity] = frame_;
        queueGain_[(queueHead_ + queueSize_) % capacity] = needed;
        ++queueSize_;
        const double minimum = queueGain_[queueHead_];
        // Down at once, up again over the release time, never above what the window needs.
        held_ = minimum < held_ ? minimum : std::min(minimum, held_ + (minimum - held_) * release_);
        // Within 0.001 dB of unity the gain is unity, so that the samples pass unchanged again.
        if (held_ > 1.0 - 1e-4 && minimum == 1.0)
            held_ = 1.0;

        const auto held = static_cast<float>(held_);
        boxSum_ += held - box_[boxAt_];
        box_[boxAt_] = held;
        boxAt_ = (boxAt_ + 1) % window_;
        if (boxAt_ == 0) {
            // Summed anew once a window, so that rounding does not creep in; all ones sum
            // to exactly window_, and then the gain is exactly 1.
            boxSum_ = 0;
            for (float value : box_)
                boxSum_ += value;
        }
        const float gain = boxSum_ == static_cast<double>(window_) ? 1.0f : static_cast<float>(boxSum_ / window_);

        // The frame that left the delay gets the gain; the new one goes in.
        const float left = delay_[delayAt_ * 2];
        const float right = delay_[delayAt_ * 2 + 1];
        delay_[delayAt_ * 2] = sample[0];
        delay_[delayAt_ * 2 + 1] = sample[1];
        delayAt_ = (delayAt_ + 1) % (window_ - 1);
        sample[0] = gain == 1.0f ? left : left * gain;
        sample[1] = gain == 1.0f ? right : right * gain;
    }
}

}  // namespace kantiro
