/*
 * Runs the stretcher's output through a gain ramp with an optional fade-in and then through the
 * limiter, and hides the limiter's delay. Restart resets every per-run counter. Render pulls
 * blocks from the stretcher until it finishes, then pushes silence through the limiter until its
 * held frames are out, and drops the limiter's first frames after each restart. SongFrame uses the
 * same counters to say where the next frame given out stands in the song.
 */
#include "audio/audio_chain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kantiro {

// At 48,000 Hz the ramp is 2,400 frames and the fade-in 240; the floor of 1 keeps SetGain's
// division by rampFrames_ finite at very low rates.
TAudioChain::TAudioChain(uint32_t rate, TStretchEngine engine)
    : stretcher_(rate, engine),
      limiter_(rate),
      rampFrames_(std::max<size_t>(1, static_cast<size_t>(kGainRampMs * rate / 1000.0))),
      fadeInFrames_(std::max<size_t>(1, static_cast<size_t>(kFadeInMs * rate / 1000.0)))
{
    Restart(0);
}

void TAudioChain::SetGain(float gain) noexcept
{
    // The same target again leaves a running ramp as it is instead of recomputing its step.
    if (gain == target_)
        return;
    target_ = gain;
    // The step starts from the gain reached so far, so a change during a ramp bends it without a
    // jump: from 1 to 0.5 over 2,400 frames it is about -0.000208 per frame.
    step_ = (target_ - gain_) / static_cast<float>(rampFrames_);
}

void TAudioChain::Restart(int64_t songFrame) noexcept
{
    stretcher_.Restart(songFrame);
    limiter_.Reset();
    // A restart is a new start: the gain jumps to where it is to be.
    gain_ = target_;
    step_ = 0.0f;
    fadeInDone_ = songFrame > 0 ? 0 : fadeInFrames_;
    skip_ = limiter_.LatencyFrames();
    tail_ = limiter_.LatencyFrames();
    inDelay_ = 0;
    finished_ = false;
}

void TAudioChain::ApplyGain(float* stereo, size_t frames) noexcept
{
    for (size_t i = 0; i < frames; ++i) {
        if (step_ != 0.0f) {
            gain_ += step_;
            // Clamping on overshoot stops float rounding from carrying the gain past the target.
            if ((step_ > 0.0f && gain_ >= target_) || (step_ < 0.0f && gain_ <= target_)) {
                gain_ = target_;
                step_ = 0.0f;
            }
        }
        float gain = gain_;
        if (fadeInDone_ < fadeInFrames_) {
            gain *= static_cast<float>(fadeInDone_) / static_cast<float>(fadeInFrames_);
            ++fadeInDone_;
        }
        // A gain of exactly 1 leaves the samples untouched, which keeps the output bit for bit
        // equal to the stretcher's.
        if (gain != 1.0f) {
            stereo[2 * i] *= gain;
            stereo[2 * i + 1] *= gain;
        }
    }
}

size_t TAudioChain::Render(IStereoSource& source, float* stereo, size_t frames) noexcept
{
    size_t done = 0;
    while (done < frames && !finished_) {
        float* out = stereo + done * 2;
        size_t got = 0;
        if (!stretcher_.Finished()) {
            got = stretcher_.Render(source, out, frames - done);
            // No frames and a finished stretcher means the song has just ended; looping again
            // takes the flushing branch below.
            if (got == 0) {
                if (stretcher_.Finished())
                    continue;
                break;  // the source has nothing ready now
            }
            ApplyGain(out, got);
            // inDelay_ counts the output frames of song now held inside the limiter, never more
            // than its delay.
            inDelay_ = std::min(limiter_.LatencyFrames(), inDelay_ + got);
        } else {
            // The song has ended: silence carries the limiter's last frames out.
            got = std::min(frames - done, tail_);
            if (got == 0) {
                finished_ = true;
                break;
            }
            std::fill(out, out + got * 2, 0.0f);
            tail_ -= got;
            inDelay_ -= std::min(inDelay_, got);
        }
        limiter_.Process(out, got);
        // The dropped frames are the limiter's delay after a restart; moving the rest to the
        // block's start keeps the output contiguous.
        if (skip_ > 0) {
            const size_t dropped = std::min(skip_, got);
            std::memmove(out, out + dropped * 2, (got - dropped) * 2 * sizeof(float));
            skip_ -= dropped;
            got -= dropped;
        }
        done += got;
    }
    return done;
}

double TAudioChain::SongFrame() const noexcept
{
    // inDelay_ is in output frames, each worth Speed song frames, so it is scaled before being
    // taken off the stretcher's place.
    return stretcher_.SongFrame() - static_cast<double>(inDelay_) * stretcher_.Speed();
}

}  // namespace kantiro
