#include "audio/drift_resampler.h"

#include <zita-resampler/vresampler.h>

#include <algorithm>
#include <cmath>

namespace kantiro {

namespace {

// Half the filter's length in input frames: from 44.1 kHz flat within 0.01 dB to 18 kHz with
// aliases below -100 dB, at about 10 us per device block of 256 frames (bench/resampling),
// adding 32 frames (0.7 ms) of delay.
constexpr unsigned kFilterHalfLength = 32;
// How fast the measured fill level follows the queue, per device block.
constexpr double kFillSmoothing = 0.02;

}  // namespace

TDriftResampler::TDriftResampler() : filter_(std::make_unique<VResampler>()) {}

TDriftResampler::~TDriftResampler() = default;

bool TDriftResampler::Setup(uint32_t inputRate, uint32_t outputRate, uint32_t blockFrames)
{
    delayFrames_ = 0;
    if (inputRate == 0 || outputRate == 0 ||
        filter_->setup(static_cast<double>(outputRate) / inputRate, 2, kFilterHalfLength) != 0)
        return false;
    inputRate_ = inputRate;
    step_ = static_cast<double>(inputRate) / outputRate;
    delayFrames_ = static_cast<uint32_t>(filter_->inpsize() / 2);
    // One block at the largest speed, so that a block reads the ring in one go.
    input_.assign((static_cast<size_t>(std::ceil(blockFrames * step_ * (1 + kMaxDrift))) + 2) * 2, 0.0f);
    Restart();
    return true;
}

void TDriftResampler::Restart() noexcept
{
    pendingOffset_ = 0;
    pendingFrames_ = 0;
    fillAverage_ = fillTarget_;
    if (delayFrames_ == 0)
        return;
    // Silence in front of the filter's centre: the first frame taken is the first played.
    filter_->reset();
    filter_->inp_data = nullptr;
    filter_->inp_count = delayFrames_ - 1;
    filter_->out_data = nullptr;
    filter_->out_count = 1;
    filter_->process();
}

size_t TDriftResampler::Play(TSpscRing<float>& ring, float* output, uint32_t frames, bool following) noexcept
{
    double speed = 1.0;
    if (following) {
        fillAverage_ += kFillSmoothing * (static_cast<double>(Queued(ring)) - fillAverage_);
        speed += std::clamp((fillAverage_ - fillTarget_) / (kDriftCorrectionSeconds * inputRate_), -kMaxDrift,
                            kMaxDrift);
    }
    return Convert(ring, output, frames, speed);
}

size_t TDriftResampler::Convert(TSpscRing<float>& ring, float* output, uint32_t frames, double speed) noexcept
{
    if (delayFrames_ == 0) {
        std::fill(output, output + size_t{frames} * 2, 0.0f);
        return 0;
    }
    const double inputPerOutput = step_ * speed;
    filter_->set_rratio(1.0 / speed);
    filter_->out_data = output;
    filter_->out_count = frames;
    size_t missing = 0;
    while (filter_->out_count > 0) {
        const auto wanted = std::min(input_.size() / 2,
                                     static_cast<size_t>(std::ceil(filter_->out_count * inputPerOutput)) + 1);
        if (pendingFrames_ == 0) {
            pendingOffset_ = 0;
            pendingFrames_ = ring.Read(input_.data(), wanted * 2) / 2;
        }
        if (pendingFrames_ == 0) {
            // The queue ran dry: silence in place of the missing frames. Zeros the filter
            // does not take for this block are dropped, so only those it took count.
            filter_->inp_data = nullptr;
            filter_->inp_count = static_cast<unsigned>(wanted);
            filter_->process();
            missing += wanted - filter_->inp_count;
            continue;
        }
        filter_->inp_data = input_.data() + pendingOffset_ * 2;
        filter_->inp_count = static_cast<unsigned>(pendingFrames_);
        filter_->process();
        pendingOffset_ += pendingFrames_ - filter_->inp_count;
        pendingFrames_ = filter_->inp_count;
    }
    return missing;
}

}  // namespace kantiro
