#pragma once

#include "song/audio/audio_file.h"

#include <cstddef>
#include <vector>

namespace kantiro {

// Mixes the channels of an audio file down to the two of the audio device: a mono file sounds
// on both sides, a stereo file stays exactly as it is, and files with more channels are mixed
// the usual way (centre and surrounds at -3 dB to their sides, the low-frequency channel left
// out, channels of no known place at -3 dB to both sides).
// Thread safety: const after construction; Mix may run on any thread.
class TStereoMix {
public:
    explicit TStereoMix(const std::vector<TSpeaker>& speakers);

    size_t Channels() const { return channels_; }
    // Converts `frames` frames of Channels() floats to interleaved stereo. Never allocates.
    void Mix(const float* interleaved, float* stereo, size_t frames) const noexcept;

private:
    size_t channels_;
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace kantiro
