#include "audio/decoded_source.h"

#include "song/audio/audio_file.h"

#include <algorithm>
#include <cmath>

namespace kantiro {

TDecodedSource::TDecodedSource(TAudioFile& file, uint32_t outputRate)
    : file_(file),
      mix_(file.Speakers()),
      outputRate_(outputRate),
      fileFrames_(kBlockFrames * file.Channels()),
      stereo_(kBlockFrames * 2)
{
    // Frames at the output rate of the song's exact length, rounded to the nearest.
    outputFrames_ = (file.Frames() * outputRate + file.SampleRate() / 2) / file.SampleRate();
    if (file.SampleRate() != outputRate) {
        resampler_ = std::make_unique<TDriftResampler>();
        ok_ = resampler_->Setup(file.SampleRate(), outputRate, kBlockFrames);
        // Input for a block, the frames the filter reads ahead, and a block of room.
        const auto capacity = static_cast<size_t>(std::ceil(kBlockFrames * resampler_->Step())) + resampler_->DelayFrames() +
                              2 * kBlockFrames;
        input_ = std::make_unique<TSpscRing<float>>(capacity * 2);
    }
    Seek(0);
}

TDecodedSource::~TDecodedSource() = default;

void TDecodedSource::Seek(int64_t outputFrame)
{
    position_ = std::clamp<int64_t>(outputFrame, 0, outputFrames_);
    file_.Seek(position_ * file_.SampleRate() / outputRate_);
    if (resampler_) {
        input_->DiscardUpTo(input_->WritePosition());
        resampler_->Restart();
        flushed_ = false;
    }
}

void TDecodedSource::FillResamplerInput(size_t inputFrames)
{
    while (input_->Readable() / 2 < inputFrames) {
        const size_t room = (input_->Capacity() - input_->Readable()) / 2;
        const size_t count = std::min(room, kBlockFrames);
        if (count == 0)
            return;
        auto got = static_cast<size_t>(file_.Read(fileFrames_.data(), static_cast<int64_t>(count)));
        if (got > 0) {
            mix_.Mix(fileFrames_.data(), stereo_.data(), got);
        } else if (!flushed_) {
            // Behind the end: silence carries the filter's last frames out.
            got = std::min(count, size_t{resampler_->DelayFrames()} * 2 + 2);
            std::fill_n(stereo_.begin(), got * 2, 0.0f);
            flushed_ = true;
        } else {
            return;
        }
        input_->Write(stereo_.data(), got * 2);
    }
}

size_t TDecodedSource::Read(float* stereo, size_t frames) noexcept
{
    size_t done = 0;
    while (done < frames && position_ < outputFrames_) {
        const auto count = static_cast<size_t>(std::min<int64_t>(
            {static_cast<int64_t>(frames - done), outputFrames_ - position_, static_cast<int64_t>(kBlockFrames)}));
        if (!resampler_) {
            const auto got = static_cast<size_t>(file_.Read(fileFrames_.data(), static_cast<int64_t>(count)));
            if (got == 0)
                break;
            mix_.Mix(fileFrames_.data(), stereo + done * 2, got);
            done += got;
            position_ += static_cast<int64_t>(got);
            continue;
        }
        FillResamplerInput(static_cast<size_t>(std::ceil(count * resampler_->Step())) + 2);
        resampler_->Convert(*input_, stereo + done * 2, static_cast<uint32_t>(count), 1.0);
        done += count;
        position_ += static_cast<int64_t>(count);
    }
    return done;
}

}  // namespace kantiro
