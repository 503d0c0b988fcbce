#pragma once

#include "audio/limiter.h"
#include "audio/stereo_source.h"
#include "audio/stretcher.h"

#include <cstdint>

namespace kantiro {

// What an audio song goes through on its way out, live and when rendered to a file alike: the
// stretcher (key and tempo), the gain (loudness and volume, changed in a smooth ramp), a short
// fade-in where playback starts inside the song, and the limiter. The limiter's delay is taken
// out (its first frames after a restart are dropped, its last ones flushed at the end), so the
// frames given out stand exactly at the stretcher's places: with key 0, tempo 100 %, gain 1
// and peaks below the limiter's ceiling, the output is the source, sample for sample.
// Thread safety: one processing thread after construction (which allocates everything).
class TAudioChain {
public:
    // A gain change is spread over this time, so it makes no click.
    static constexpr double kGainRampMs = 50.0;
    // The fade-in where playback starts inside the song (after a seek).
    static constexpr double kFadeInMs = 5.0;

    TAudioChain(uint32_t rate, TStretchEngine engine);

    uint32_t Rate() const { return stretcher_.Rate(); }
    const TStretcher& Stretcher() const { return stretcher_; }
    void SetKey(int semitones) { stretcher_.SetKey(semitones); }
    void SetTempo(int percent) { stretcher_.SetTempo(percent); }
    // The linear gain to reach (1 = the file's level).
    void SetGain(float gain) noexcept;

    // The source starts anew at `songFrame`; playback fades in unless that is the song's start.
    void Restart(int64_t songFrame) noexcept;
    // Gives up to `frames` frames; fewer when the source has none ready now, or at the end.
    size_t Render(IStereoSource& source, float* stereo, size_t frames) noexcept;
    bool Finished() const noexcept { return finished_; }
    // Where the next frame given out stands in the song (frames at the chain's rate).
    double SongFrame() const noexcept;

private:
    void ApplyGain(float* stereo, size_t frames) noexcept;

    TStretcher stretcher_;
    TLimiter limiter_;
    float gain_ = 1.0f;
    float target_ = 1.0f;
    float step_ = 0.0f;
    size_t rampFrames_;
    size_t fadeInFrames_;
    size_t fadeInDone_ = 0;
    size_t skip_ = 0;      // limiter frames still to drop after a restart
    size_t tail_ = 0;      // limiter frames still to flush at the end
    size_t inDelay_ = 0;   // frames of the song inside the limiter's delay
    bool finished_ = false;
};

}  // namespace kantiro
