#pragma once

#include "audio/stereo_source.h"
#include "audio/drift_resampler.h"
#include "spsc_ring.h"

#include "song/audio/stereo_mix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kantiro {

class TAudioFile;

// An audio file decoded to stereo at the output rate: the file's channels mixed down
// (TStereoMix) and, where the file's rate is not the output's, converted by the resampler the
// software synthesizer uses (TDriftResampler at a fixed speed). At equal rates the samples
// pass through untouched. Positions count frames at the output rate from the song's start.
// Thread safety: one thread at a time (the decoder thread, or an offline render); reading
// decodes and so may take a while.
class TDecodedSource final : public IStereoSource {
public:
    static constexpr size_t kBlockFrames = 4096;

    TDecodedSource(TAudioFile& file, uint32_t outputRate);
    ~TDecodedSource() override;

    // False when no resampler can be made for these rates.
    bool Ok() const { return ok_; }
    uint32_t OutputRate() const { return outputRate_; }
    // The song's length in output frames.
    int64_t OutputFrames() const { return outputFrames_; }
    int64_t Position() const { return position_; }
    void Seek(int64_t outputFrame);

    size_t Read(float* stereo, size_t frames) noexcept override;
    bool Finished() const noexcept override { return position_ >= outputFrames_; }

private:
    void FillResamplerInput(size_t inputFrames);

    TAudioFile& file_;
    TStereoMix mix_;
    uint32_t outputRate_;
    bool ok_ = true;
    int64_t outputFrames_ = 0;
    int64_t position_ = 0;
    std::vector<float> fileFrames_;  // one block in the file's channels
    std::vector<float> stereo_;      // the same mixed to stereo
    // Resampling only.
    std::unique_ptr<TDriftResampler> resampler_;
    std::unique_ptr<TSpscRing<float>> input_;  // stereo frames at the file's rate for the resampler
    bool flushed_ = false;                      // silence behind the file's end was given to the filter
};

}  // namespace kantiro
