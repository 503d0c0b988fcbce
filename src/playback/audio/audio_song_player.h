#pragma once

#include "audio/audio_feed.h"
#include "audio/audio_player_message.h"
#include "audio/stretcher.h"
#include "spsc_ring.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace kantiro {

class TAudioChain;
class TAudioFile;
class TAudioStream;

// Plays an audio song on the audio device of the software synthesizer (it is that device's
// IAudioFeed while it plays): a decoder thread reads the file ahead (TAudioStream), a render
// worker runs the chain (stretcher, loudness gain, limiter) a few milliseconds ahead of the
// device into a lock-free ring, and the device's callback only copies from that ring.
//
// The stretcher runs on the worker, not in the callback: on this kind of machine Rubber
// Band's R3 engine takes about a fifth of a core at 48 kHz on average but does its work in
// bursts, single calls taking longer than a whole 256-frame period (see bench/audio_bench),
// so the callback could not hold its deadline.
//
// Positions are song time: TimePosition is the millisecond of the song being heard (the
// device's latency taken off), also while the tempo is changed. Play, Stop and
// MoveToPosition behave as the MIDI player's: Stop on a stopped song rewinds it, a move
// while playing goes on at the new place.
//
// The owner calls Open, then Play/Stop/MoveToPosition and the setters from its thread, reads
// Playing and TimePosition whenever it likes and calls DrainMessages regularly. While a
// loudness target is set, the loudness of the file is measured on a thread of its own (unless
// the analysis cache knows it); the gain follows in a smooth ramp once it is known, and until
// then the song plays at its own level.
//
// Thread safety: everything public belongs to the owner's thread except Fill (the device's
// callback thread) and the atomics. The worker and the decoder run on their own threads
// (or in Step, for tests).
class TAudioSongPlayer final : public IAudioFeed {
public:
    struct TOptions {
        // Start the decoder and render threads; tests leave them off and call Step.
        bool StartThreads = true;
        // How far the worker renders ahead of the device.
        double AheadMs = 40.0;
        double ReadAheadSeconds = 4.0;
    };

    TAudioSongPlayer();
    explicit TAudioSongPlayer(const TOptions& options);
    ~TAudioSongPlayer() override;
    TAudioSongPlayer(const TAudioSongPlayer&) = delete;
    TAudioSongPlayer& operator=(const TAudioSongPlayer&) = delete;

    // Opens an audio file as the song (stopping the one playing) at its start. Throws
    // EMidiError with the message for the user when the file cannot be a song.
    void Open(const QString& fileName);
    void Close();
    bool Loaded() const { return !fileName_.isEmpty(); }
    const QString& FileName() const { return fileName_; }
    int32_t SongLength() const { return songLengthMs_; }

    // Starts at TimePosition. Returns a message for the user when there is no song or no device.
    QString Play();
    // Stops; when already stopped, rewinds to the start.
    void Stop();
    // Sets the position in ms of the song; playback goes on there when playing.
    void MoveToPosition(int32_t NewPosition);

    void SetKey(int semitones);
    void SetTempo(int percent);
    int Key() const { return key_.load(); }
    int Tempo() const { return tempo_.load(); }
    // The engine for the next song or device (R3 unless set); applied at once while stopped.
    void SetEngine(TStretchEngine engine);
    // 3 or 2 as the library runs it; 0 when key and tempo cannot change at the device's rate.
    int EngineVersion() const { return engineVersion_.load(); }
    // The loudness all songs are brought to; none: each file at its own level.
    void SetLoudnessTarget(std::optional<double> lufs);
    // The integrated loudness of the song, once measured.
    std::optional<double> MeasuredLufs() const;
    // Milliseconds the measurement took (0 when it came from the cache or is still running).
    int64_t LoudnessMeasureMs() const { return loudnessMeasureMs_.load(); }
    // The volume control's value 0..130, through the gain curve.
    void SetVolume(int VolumeValue);

    // Hands every message of the player's threads to `handler` (on the owner's thread).
    void DrainMessages(const std::function<void(const TAudioPlayerMessage&)>& handler);
    // Frames the device wanted while playing but the ring did not have (read and reset).
    uint64_t TakeUnderruns() { return underruns_.exchange(0); }
    // CPU time the render worker used so far, in nanoseconds (0 when its thread is not started).
    int64_t WorkerCpuNs() const;

    // Tests, without the threads: decodes what fits and renders ahead, once.
    void Step();

    std::atomic<bool> Playing{false};
    std::atomic<int32_t> TimePosition{0};

    // IAudioFeed
    void DeviceOpened(uint32_t rate, uint32_t blockFrames, uint32_t latencyFrames) override;
    void Fill(float* stereo, uint32_t frames) noexcept override;

private:
    // Where a block written into the output ring stands in the song.
    struct TStamp {
        uint64_t RingPosition = 0;  // of the block's first sample
        double SongFrame = 0;
        double Speed = 1;
        int64_t SegmentStart = 0;
        uint64_t Generation = 0;
        bool End = false;
    };
    struct TPipeline;

    QString Build(int32_t positionMs, std::unique_ptr<TAudioFile> file);
    void Reprime();
    bool WorkerStep();
    void RunWorker();
    void StartLoudness();
    void StopLoudness();
    float Gain() const;
    void Post(TSpscRing<TAudioPlayerMessage>& queue, const TAudioPlayerMessage& message) noexcept;
    void FadeOut(float* stereo, uint32_t frames) noexcept;
    void AdvanceStamps() noexcept;

    TOptions options_;
    QString fileName_;
    int32_t songLengthMs_ = 0;
    TStretchEngine engine_ = TStretchEngine::Finer;
    std::atomic<int> engineVersion_{0};

    // Device (set while no callback runs).
    uint32_t rate_ = 0;
    uint32_t blockFrames_ = 256;
    uint32_t latencyFrames_ = 0;

    // The pipeline, rebuilt on Open, a new device rate or engine; the worker holds the mutex
    // while it renders.
    std::mutex pipelineMutex_;
    std::unique_ptr<TPipeline> pipeline_;
    std::unique_ptr<TAudioFile> waitingFile_;  // opened before there was a device
    QString buildError_;
    TStretchEngine builtEngine_ = TStretchEngine::Finer;
    bool reportNoStretcher_ = false;
    uint64_t epoch_ = 0;  // generations of earlier pipelines lie below
    std::atomic<uint64_t> wantedGeneration_{0};

    // Worker → callback.
    std::unique_ptr<TSpscRing<float>> out_;
    std::unique_ptr<TSpscRing<TStamp>> stamps_;
    std::atomic<uint64_t> discardUpTo_;
    std::vector<float> block_;
    size_t aheadFrames_ = 0;
    uint64_t generation_ = 0;  // worker: the segment being rendered
    bool endStamped_ = false;
    int64_t damagedReported_ = 0;

    // Callback.
    uint64_t readPosition_ = 0;  // samples read from out_, all told
    bool underrunReported_ = false;
    TStamp current_;
    TStamp next_;
    bool haveNext_ = false;
    bool wasPlaying_ = false;
    bool waiting_ = true;
    std::atomic<bool> startRequested_{false};
    std::atomic<bool> ended_{false};
    std::atomic<uint64_t> endGeneration_{0};  // the worker stamped the end of this generation
    std::atomic<uint64_t> underruns_{0};

    // Settings read by the worker.
    std::atomic<int> key_{0};
    std::atomic<int> tempo_{100};
    std::atomic<double> loudnessTarget_;
    std::atomic<double> measuredLufs_;
    std::atomic<float> volume_{1.0f};

    // Loudness measurement.
    std::thread loudnessThread_;
    std::atomic<bool> loudnessCancel_{false};
    std::atomic<int64_t> loudnessMeasureMs_{0};

    TSpscRing<TAudioPlayerMessage> callbackMessages_{64};
    TSpscRing<TAudioPlayerMessage> workerMessages_{64};
    std::atomic<uint32_t> lostMessages_{0};

    std::thread worker_;
    std::atomic<bool> stopWorker_{false};
    std::binary_semaphore wake_{0};
    std::atomic<int64_t> workerCpuNs_{0};
};

}  // namespace kantiro
