#include "audio/audio_stream.h"

#include "song/audio/audio_file.h"

#include <algorithm>
#include <chrono>

namespace kantiro {

namespace {

// Frames decoded in one go: small enough that a seek's first frames come quickly.
constexpr size_t kDecodeFrames = 2048;
// How long the decoder sleeps when the ring is full; a seek wakes it at once.
constexpr auto kIdleWait = std::chrono::milliseconds(10);
// While a new segment's first frames wait for the consumer to make room.
constexpr auto kSeekWait = std::chrono::milliseconds(1);

}  // namespace

TAudioStream::TAudioStream(std::unique_ptr<TAudioFile> file, uint32_t outputRate, bool startThread, double readAheadSeconds,
                           std::function<void()> segmentReady)
    : file_(std::move(file)),
      outputRate_(outputRate),
      ring_(std::max<size_t>(static_cast<size_t>(readAheadSeconds * outputRate), 4 * kDecodeFrames) * 2),
      block_(kDecodeFrames * 2),
      segmentReady_(std::move(segmentReady))
{
    source_ = std::make_unique<TDecodedSource>(*file_, outputRate);
    ok_ = source_->Ok();
    outputFrames_ = source_->OutputFrames();
    // The first segment starts at the song's start (generation 1, asked by construction).
    seekFrame_ = 0;
    if (startThread)
        thread_ = std::thread([this] { Run(); });
}

TAudioStream::~TAudioStream()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

uint64_t TAudioStream::Seek(int64_t outputFrame)
{
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        seekFrame_ = std::clamp<int64_t>(outputFrame, 0, outputFrames_);
        generation = requestedGeneration_.fetch_add(1, std::memory_order_acq_rel) + 1;
    }
    wake_.notify_all();
    return generation;
}

bool TAudioStream::DecodeStep()
{
    {
        std::lock_guard lock(mutex_);
        const uint64_t requested = requestedGeneration_.load(std::memory_order_acquire);
        if (requested != servedGeneration_) {
            servedGeneration_ = requested;
            generation_ = requested;
            source_->Seek(seekFrame_);
            blockFilled_ = 0;
            blockOffset_ = 0;
            // The segment's frames begin where the ring's writing stands now.
            marks_.Push({generation_, ring_.WritePosition(), seekFrame_});
            segmentStarting_ = true;
            return true;
        }
    }
    if (blockFilled_ == 0) {
        if (source_->Finished()) {
            endedGeneration_.store(generation_, std::memory_order_release);
            return false;
        }
        const int64_t damagedBefore = file_->DamagedFrames();
        blockFilled_ = source_->Read(block_.data(), kDecodeFrames);
        blockOffset_ = 0;
        damagedFrames_.fetch_add(file_->DamagedFrames() - damagedBefore, std::memory_order_relaxed);
        if (blockFilled_ == 0) {
            endedGeneration_.store(generation_, std::memory_order_release);
            return false;
        }
    }
    const size_t written = ring_.Write(block_.data() + blockOffset_ * 2, blockFilled_ * 2) / 2;
    blockOffset_ += written;
    blockFilled_ -= written;
    if (written > 0 && segmentStarting_) {
        segmentStarting_ = false;
        if (segmentReady_)
            segmentReady_();
    }
    return written > 0;
}

void TAudioStream::Run()
{
    for (;;) {
        if (DecodeStep())
            continue;
        std::unique_lock lock(mutex_);
        if (stop_)
            return;
        // The ring is full (or the song decoded): wait for room or a seek. Room after a seek
        // comes when the consumer drops the old frames, so look again soon.
        wake_.wait_for(lock, segmentStarting_ ? kSeekWait : kIdleWait, [this] {
            return stop_ || requestedGeneration_.load(std::memory_order_acquire) != servedGeneration_;
        });
        if (stop_)
            return;
    }
}

bool TAudioStream::Poll() noexcept
{
    bool begun = false;
    TMark mark;
    while (marks_.Pop(mark)) {
        // Everything written before the mark belongs to an older place.
        ring_.DiscardUpTo(mark.RingPosition);
        if (mark.Generation == requestedGeneration_.load(std::memory_order_acquire)) {
            consumerGeneration_ = mark.Generation;
            segmentStart_ = mark.Frame;
            begun = true;
        }
    }
    return begun;
}

bool TAudioStream::SeekPending() const noexcept
{
    return consumerGeneration_ != requestedGeneration_.load(std::memory_order_acquire);
}

size_t TAudioStream::Read(float* stereo, size_t frames) noexcept
{
    if (SeekPending())
        return 0;
    return ring_.Read(stereo, frames * 2) / 2;
}

bool TAudioStream::Finished() const noexcept
{
    return !SeekPending() && endedGeneration_.load(std::memory_order_acquire) == consumerGeneration_ &&
           ring_.Readable() == 0;
}

}  // namespace kantiro
