#pragma once

#include "spsc_ring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class VResampler;

namespace kantiro {

// Converts the synthesizer's interleaved stereo frames from its ring to the audio device's
// rate with a band-limited filter (zita-resampler's VResampler), and follows the drift between
// the device's clock and the player's: while the song plays, it takes slightly more or fewer
// frames so that the queue stays near its target.
//
// Linear interpolation would dull high notes (up to 2 dB at 10 kHz) and mirror them as
// aliases; the filter keeps the response flat to 18 kHz. It reads DelayFrames() frames ahead
// of the frame it plays, so those frames belong to the queue's delay: the fill target counts
// them, and Restart feeds silence in front so that the first frame of the ring is the first
// frame played, exactly as the player's delayed start expects.
//
// Thread safety: Setup allocates and runs only while no audio callback does (the stream is
// closed); Restart and Play run on the audio device's thread only. The ring is the one shared
// object, with the synthesizer's dispatcher as its producer.
class TDriftResampler {
public:
    // Largest correction of the rate for clock drift (sound cards stay well within 0.1 %).
    static constexpr double kMaxDrift = 0.005;
    // The time over which a deviation of the queue is made up.
    static constexpr double kDriftCorrectionSeconds = 2.0;

    TDriftResampler();
    ~TDriftResampler();
    TDriftResampler(const TDriftResampler&) = delete;
    TDriftResampler& operator=(const TDriftResampler&) = delete;

    // Prepares the conversion from inputRate to outputRate for device blocks of blockFrames,
    // and restarts. Returns false when the filter cannot be made for these rates.
    bool Setup(uint32_t inputRate, uint32_t outputRate, uint32_t blockFrames);
    // Input frames the filter reads ahead of the frame it plays.
    uint32_t DelayFrames() const { return delayFrames_; }
    // Input frames per device frame at the nominal rates.
    double Step() const { return step_; }

    // The queue (ring and frames taken but not yet filtered) that Play keeps while following.
    void SetFillTarget(double frames) { fillTarget_ = frames; }
    double FillTarget() const { return fillTarget_; }

    // Forgets every frame taken so far (the queue was discarded) and the drift measured.
    void Restart() noexcept;
    // Fills `frames` device frames; while `following`, the speed follows the queue's fill level.
    // Returns the input frames the ring did not have, played as silence.
    size_t Play(TSpscRing<float>& ring, float* output, uint32_t frames, bool following) noexcept;
    // Fills `frames` device frames reading the input `speed` times as fast as nominal.
    size_t Convert(TSpscRing<float>& ring, float* output, uint32_t frames, double speed) noexcept;

    // Input frames the ring held, plus those taken from it and not yet given to the filter.
    size_t Queued(const TSpscRing<float>& ring) const noexcept { return ring.Readable() / 2 + pendingFrames_; }

private:
    std::unique_ptr<VResampler> filter_;
    std::vector<float> input_;  // frames read from the ring for the filter
    size_t pendingOffset_ = 0;  // the first frame in input_ the filter has not taken
    size_t pendingFrames_ = 0;
    uint32_t inputRate_ = 0;
    uint32_t delayFrames_ = 0;
    double step_ = 1.0;
    double fillTarget_ = 0.0;
    double fillAverage_ = 0.0;
};

}  // namespace kantiro
