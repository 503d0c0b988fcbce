#pragma once

#include <cstddef>

namespace kantiro {

// Stereo frames (interleaved float) at the rate the player puts out, from a file read on the
// spot (offline rendering) or from the decoder thread's ring (live).
class IStereoSource {
public:
    virtual ~IStereoSource() = default;
    // Copies up to `frames` frames and returns how many; fewer when no more are ready now (a
    // live source never waits) or at the end.
    virtual size_t Read(float* stereo, size_t frames) noexcept = 0;
    // Every frame of the song has been read.
    virtual bool Finished() const noexcept = 0;
};

}  // namespace kantiro
