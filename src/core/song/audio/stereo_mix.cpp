/*
 * Builds a left and a right weight for every channel once, from the speaker layout. Mix then sums
 * each frame's channels with those weights into one stereo pair; mono and stereo files skip the
 * weights and are duplicated or copied.
 */
#include "song/audio/stereo_mix.h"

#include <algorithm>
#include <cmath>

namespace kantiro {

namespace {

// 1/√2 is about 0.707: a channel sent to both sides at this gain keeps its power, which is the -3
// dB of the mix.
const float kHalfPower = static_cast<float>(1.0 / std::sqrt(2.0));

}  // namespace

TStereoMix::TStereoMix(const std::vector<TSpeaker>& speakers)
    : channels_(speakers.size()), left_(speakers.size(), 0.0f), right_(speakers.size(), 0.0f)
{
    // For one or two channels both weight vectors stay zero and Mix never reads them.
    if (channels_ <= 2)
        return;  // Mix copies
    for (size_t c = 0; c < channels_; ++c) {
        switch (speakers[c]) {
        case TSpeaker::Left:
            left_[c] = 1.0f;
            break;
        case TSpeaker::Right:
            right_[c] = 1.0f;
            break;
        case TSpeaker::RearLeft:
        case TSpeaker::SideLeft:
            left_[c] = kHalfPower;
            break;
        case TSpeaker::RearRight:
        case TSpeaker::SideRight:
            right_[c] = kHalfPower;
            break;
        case TSpeaker::Lfe:
            break;
        case TSpeaker::RearCenter:
            // A rear-centre sample of 1.0 adds 0.5 to the left and 0.5 to the right.
            left_[c] = right_[c] = 0.5f;
            break;
        case TSpeaker::Mono:
        case TSpeaker::Center:
        case TSpeaker::Other:
            left_[c] = right_[c] = kHalfPower;
            break;
        }
    }
}

void TStereoMix::Mix(const float* interleaved, float* stereo, size_t frames) const noexcept
{
    if (channels_ == 2) {
        std::copy_n(interleaved, frames * 2, stereo);
        return;
    }
    if (channels_ == 1) {
        for (size_t i = 0; i < frames; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = interleaved[i];
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        const float* frame = interleaved + i * channels_;
        float left = 0.0f;
        float right = 0.0f;
        for (size_t c = 0; c < channels_; ++c) {
            left += left_[c] * frame[c];
            right += right_[c] * frame[c];
        }
        stereo[2 * i] = left;
        stereo[2 * i + 1] = right;
    }
}

}  // namespace kantiro
