#pragma once

#include "audio/decoded_source.h"
#include "audio/stereo_source.h"
#include "spsc_ring.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kantiro {

class TAudioFile;

// An audio file decoded ahead on a thread of its own into a lock-free ring, so that whoever
// plays it (the render worker) never waits for the disk or the decoder. The ring holds a few
// seconds (ReadAheadSeconds), never the whole song. Damaged stretches of the file come as
// silence, and decoding goes on behind them.
//
// A seek asked by the owner starts a new segment: the decoder goes to the place and marks in
// the ring where the segment's frames begin; the consumer drops everything before that mark
// and gets nothing of the old place once the seek is asked.
//
// Thread safety: Seek, the constructor and the destructor belong to the owner; Poll, Read,
// Finished, SegmentStart and SeekPending to one consumer thread; DamagedFrames and Buffered
// to anyone. The decoder thread (or DecodeStep, when the threads are not started) alone
// touches the file.
class TAudioStream final : public IStereoSource {
public:
    static constexpr double kReadAheadSeconds = 4.0;

    // Decodes `file` to stereo at `outputRate`, from its start. With `startThread` false
    // nothing decodes until DecodeStep is called (tests step it). `segmentReady` (may be
    // empty) is called on the decoder thread when a new segment's first frames are in the
    // ring, so that a waiting consumer can go on at once.
    TAudioStream(std::unique_ptr<TAudioFile> file, uint32_t outputRate, bool startThread = true,
                 double readAheadSeconds = kReadAheadSeconds, std::function<void()> segmentReady = {});
    ~TAudioStream() override;
    TAudioStream(const TAudioStream&) = delete;
    TAudioStream& operator=(const TAudioStream&) = delete;

    // False when the file's rate cannot be converted to the output rate.
    bool Ok() const { return ok_; }
    uint32_t OutputRate() const { return outputRate_; }
    int64_t OutputFrames() const { return outputFrames_; }

    // Owner: the consumer is to get the song from `outputFrame` on. Returns the number of this
    // request (1 is the start at construction), which SegmentGeneration names once it began.
    uint64_t Seek(int64_t outputFrame);
    // Decoder: one pass (a seek, or a block when there is room). Returns false when there was
    // nothing to do. The thread runs it; tests call it themselves.
    bool DecodeStep();

    // Consumer: takes the marks of the decoder. True when a new segment begins, whose first
    // frame is SegmentStart(); everything read before belongs to the old place.
    bool Poll() noexcept;
    int64_t SegmentStart() const noexcept { return segmentStart_; }
    uint64_t SegmentGeneration() const noexcept { return consumerGeneration_; }
    // A seek was asked whose frames have not arrived yet.
    bool SeekPending() const noexcept;
    size_t Read(float* stereo, size_t frames) noexcept override;
    bool Finished() const noexcept override;

    // Frames decoded and waiting (a snapshot).
    size_t Buffered() const noexcept { return ring_.Readable() / 2; }
    // Frames given as silence for damage in the file, all told.
    int64_t DamagedFrames() const noexcept { return damagedFrames_.load(std::memory_order_relaxed); }

private:
    struct TMark {
        uint64_t Generation = 0;
        uint64_t RingPosition = 0;
        int64_t Frame = 0;
    };
    void Run();

    std::unique_ptr<TAudioFile> file_;
    std::unique_ptr<TDecodedSource> source_;
    uint32_t outputRate_;
    int64_t outputFrames_ = 0;
    bool ok_ = false;
    TSpscRing<float> ring_;
    TSpscRing<TMark> marks_{64};
    std::vector<float> block_;
    size_t blockFilled_ = 0;  // frames of block_ not yet in the ring
    size_t blockOffset_ = 0;

    // Seek requests: owner and decoder, under the mutex; the generation also for the consumer.
    std::mutex mutex_;
    std::condition_variable wake_;
    int64_t seekFrame_ = 0;
    uint64_t servedGeneration_ = 0;
    std::atomic<uint64_t> requestedGeneration_{1};
    bool stop_ = false;

    // Decoder: the segment being written, and where it ended.
    uint64_t generation_ = 0;
    bool segmentStarting_ = false;  // none of the segment's frames is in the ring yet
    std::function<void()> segmentReady_;
    std::atomic<uint64_t> endedGeneration_{0};
    std::atomic<int64_t> damagedFrames_{0};

    // Consumer.
    uint64_t consumerGeneration_ = 0;
    int64_t segmentStart_ = 0;

    std::thread thread_;
};

}  // namespace kantiro
