/*
 * Plays an audio file on a device owned elsewhere through the IAudioFeed calls. A worker thread
 * decodes through TAudioStream, renders through TAudioChain into the ring out_ ahead of the
 * device, and pushes stamps (ring position, song frame, speed, segment start, generation, end)
 * into stamps_; Fill, on the device thread and without locks, reads the ring and uses the stamps
 * to report the heard time. Seeks and rebuilds raise a wanted generation: Fill fades out and waits
 * until stamps of that generation arrive, and discardUpTo_ tells it which older frames to drop.
 * pipelineMutex_ guards the pipeline between the owner and the worker; until DeviceOpened gives a
 * rate, an opened file only waits.
 */
#include "audio/audio_song_player.h"

#include "audio/audio_chain.h"
#include "audio/audio_stream.h"
#include "synth/gain_curve.h"

#include "song/audio/audio_file.h"
#include "song/audio/loudness.h"
#include "song/midi_error.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <QCoreApplication>

namespace kantiro {

namespace {

// The largest value means no discard is pending; Fill swaps it back in after taking a position.
constexpr uint64_t kNoDiscard = std::numeric_limits<uint64_t>::max();
// Generations of a new pipeline (a new song, device or engine) start above all before.
constexpr uint64_t kEpochStep = uint64_t{1} << 32;
// Below the device's callback (60) and the MIDI dispatcher (70).
constexpr int kWorkerPriority = 55;
// The worker wakes at least this often even when nobody releases wake_.
constexpr auto kWorkerWait = std::chrono::milliseconds(2);
// NaN stands for no loudness target or no measurement yet; readers test it with isnan.
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
// The worker renders in blocks of at most this many frames.
constexpr uint32_t kMaxWorkerBlock = 512;

// CPU time used by the calling thread so far, in nanoseconds; the worker stores its own after each
// step.
int64_t ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

struct TAudioSongPlayer::TPipeline {
    std::unique_ptr<TAudioStream> Stream;
    std::unique_ptr<TAudioChain> Chain;
};

TAudioSongPlayer::TAudioSongPlayer() : TAudioSongPlayer(TOptions{}) {}

TAudioSongPlayer::TAudioSongPlayer(const TOptions& options)
    : options_(options), discardUpTo_(kNoDiscard), loudnessTarget_(kUnknown), measuredLufs_(kUnknown)
{
    // Without threads nothing renders by itself; Step then does the decoding and rendering on the
    // caller's thread.
    if (options_.StartThreads)
        worker_ = std::thread([this] { RunWorker(); });
}

TAudioSongPlayer::~TAudioSongPlayer()
{
    // Stopping playback and waking the worker lets the join return at once instead of after the
    // worker's wait.
    Playing = false;
    stopWorker_ = true;
    wake_.release();
    if (worker_.joinable())
        worker_.join();
    StopLoudness();
    std::lock_guard lock(pipelineMutex_);
    // The pipeline goes last and under the lock, after the worker that used it has ended.
    pipeline_.reset();
}

void TAudioSongPlayer::Open(const QString& fileName)
{
    // The file is opened before any state changes, so if its constructor throws the player keeps
    // its old song.
    auto file = std::make_unique<TAudioFile>(fileName);
    Playing = false;
    StopLoudness();
    fileName_ = fileName;
    // Lengths beyond the int32_t range are clamped so the millisecond counters cannot overflow.
    songLengthMs_ = static_cast<int32_t>(std::min<int64_t>(file->LengthMs(), std::numeric_limits<int32_t>::max()));
    TimePosition = 0;
    buildError_ = Build(0, std::move(file));
    // Loudness is measured only when a target is set; StopLoudness above has joined any earlier
    // measuring thread first.
    if (!std::isnan(loudnessTarget_.load()))
        StartLoudness();
}

void TAudioSongPlayer::Close()
{
    Playing = false;
    StopLoudness();
    {
        std::lock_guard lock(pipelineMutex_);
        // The worker may be inside WorkerStep, so the pipeline is dropped under the lock.
        pipeline_.reset();
    }
    waitingFile_.reset();
    fileName_.clear();
    songLengthMs_ = 0;
    TimePosition = 0;
}

QString TAudioSongPlayer::Build(int32_t positionMs, std::unique_ptr<TAudioFile> file)
{
    if (rate_ == 0) {
        // No device yet: the song is built for the device's rate once it opens.
        waitingFile_ = std::move(file);
        return {};
    }
    try {
        // A null file means a rebuild: the waiting file is used when there is one, else the file
        // is opened again by name; an open failure becomes the returned message.
        if (!file)
            file = waitingFile_ ? std::move(waitingFile_) : std::make_unique<TAudioFile>(fileName_);
    } catch (const EMidiError& error) {
        return error.Message();
    }
    std::lock_guard lock(pipelineMutex_);
    pipeline_.reset();  // ends the old decoder thread
    // Every build gets a fresh epoch so that nothing from the replaced pipeline can pass for the
    // new one.
    epoch_ += kEpochStep;
    auto pipeline = std::make_unique<TPipeline>();
    pipeline->Stream = std::make_unique<TAudioStream>(std::move(file), rate_, options_.StartThreads, options_.ReadAheadSeconds,
                                                      [this] { wake_.release(); });
    if (!pipeline->Stream->Ok())
        return QCoreApplication::translate("AudioSongPlayer",
                                           "Die Audiodatei \"%1\" lässt sich nicht in die Abtastrate des Audiogeräts (%2 Hz) "
                                           "umrechnen.")
            .arg(fileName_)
            .arg(rate_);
    pipeline->Chain = std::make_unique<TAudioChain>(rate_, engine_);
    builtEngine_ = engine_;
    engineVersion_ = pipeline->Chain->Stretcher().EngineVersion();
    // An engine version of 0 means no stretcher; the worker reports that once, when key or tempo
    // leave their neutral values.
    reportNoStretcher_ = engineVersion_ == 0;
    // 1,500 ms at 48,000 Hz gives frame 72,000; a build at 0 seeks nothing and expects the
    // stream's first generation, 1.
    const int64_t frame = int64_t{positionMs} * rate_ / 1000;
    const uint64_t generation = frame > 0 ? pipeline->Stream->Seek(frame) : 1;
    wantedGeneration_.store(epoch_ + generation, std::memory_order_release);
    // Zero matches no wanted generation, so the worker renders nothing until Poll reports the
    // stream's first segment.
    generation_ = 0;
    endStamped_ = false;
    damagedReported_ = 0;
    pipeline_ = std::move(pipeline);
    wake_.release();
    return {};
}

QString TAudioSongPlayer::Play()
{
    if (!Loaded())
        return QCoreApplication::translate("AudioSongPlayer", "Es ist kein Lied geladen.");
    if (!buildError_.isEmpty())
        return buildError_;
    if (rate_ == 0 || !pipeline_)
        return QCoreApplication::translate("AudioSongPlayer", "Es ist kein Audiogerät geöffnet.");
    if (Playing)
        return {};
    // A song played to its end starts again from the beginning.
    if (ended_.exchange(false))
        MoveToPosition(0);  // played to the end: from the start again
    // Fill then waits for a small buffer before it starts, instead of playing the first frames as
    // they trickle in.
    startRequested_ = true;
    Playing = true;
    wake_.release();
    return {};
}

void TAudioSongPlayer::Stop()
{
    // A stop while already stopped goes back to the start.
    if (!Playing) {
        MoveToPosition(0);
        return;
    }
    Playing = false;
    // SetEngine leaves a playing song alone, so a changed engine is built here, at the last heard
    // place.
    if (builtEngine_ != engine_) {
        buildError_ = Build(TimePosition, nullptr);
        return;
    }
    // The ring runs ahead of what was heard: the next Play goes on from the heard place.
    Reprime();
}

void TAudioSongPlayer::MoveToPosition(int32_t NewPosition)
{
    // Positions outside 0 to the song's length are ignored.
    if (!Loaded() || NewPosition < 0 || NewPosition > songLengthMs_)
        return;
    TimePosition = NewPosition;
    ended_ = false;
    // Without a pipeline only the time is kept; the next Build starts from it.
    if (!pipeline_)
        return;
    // The stream's seek yields the generation its frames will carry; Fill waits for it from now
    // on.
    const uint64_t generation = pipeline_->Stream->Seek(int64_t{NewPosition} * rate_ / 1000);
    wantedGeneration_.store(epoch_ + generation, std::memory_order_release);
    wake_.release();
}

void TAudioSongPlayer::Reprime()
{
    MoveToPosition(TimePosition);
}

void TAudioSongPlayer::SetKey(int semitones)
{
    key_ = std::clamp(semitones, TStretcher::kMinKey, TStretcher::kMaxKey);
    // While playing, the worker applies the new key from its next block on, so the frames already
    // in the ring play out with the old one.
    if (!Playing)
        Reprime();  // what lies rendered ahead was made with the old key
    wake_.release();
}

void TAudioSongPlayer::SetTempo(int percent)
{
    tempo_ = std::clamp(percent, TStretcher::kMinTempo, TStretcher::kMaxTempo);
    if (!Playing)
        Reprime();
    wake_.release();
}

void TAudioSongPlayer::SetEngine(TStretchEngine engine)
{
    engine_ = engine;
    // A playing song keeps its engine until Stop rebuilds it.
    if (Loaded() && !Playing && builtEngine_ != engine_)
        buildError_ = Build(TimePosition, nullptr);
}

void TAudioSongPlayer::SetLoudnessTarget(std::optional<double> lufs)
{
    // The new target reaches the chain through Gain at the worker's next step, which the wake
    // below brings about.
    loudnessTarget_ = lufs ? *lufs : kUnknown;
    // The loudness is measured only where it is needed.
    if (lufs && Loaded() && !loudnessThread_.joinable())
        StartLoudness();
    wake_.release();
}

std::optional<double> TAudioSongPlayer::MeasuredLufs() const
{
    const double lufs = measuredLufs_.load();
    return std::isnan(lufs) ? std::nullopt : std::optional<double>(lufs);
}

void TAudioSongPlayer::SetVolume(int VolumeValue)
{
    volume_ = VolumeGain(VolumeValue);
    wake_.release();
}

float TAudioSongPlayer::Gain() const
{
    const double target = loudnessTarget_.load();
    const double measured = measuredLufs_.load();
    // Either value missing means 0 dB; a gain of -6 dB becomes 10^(-6/20), about 0.501, before the
    // volume is applied.
    const double db = std::isnan(target) || std::isnan(measured) ? 0.0 : LoudnessGainDb(measured, target);
    return static_cast<float>(std::pow(10.0, db / 20.0)) * volume_.load();
}

void TAudioSongPlayer::StartLoudness()
{
    loudnessCancel_ = false;
    // The thread gets its own copy of the file name, so it never reads the member while the owner
    // changes it.
    loudnessThread_ = std::thread([this, fileName = fileName_] {
        const auto started = std::chrono::steady_clock::now();
        try {
            const std::optional<TLoudness> loudness = LoudnessOf(fileName, &loudnessCancel_);
            if (loudness) {
                measuredLufs_ = loudness->IntegratedLufs;
                loudnessMeasureMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - started)
                                         .count();
            }
        } catch (const EMidiError&) {
            // The file went away since it was opened: it plays at its own level.
        }
        // The wake lets the worker take up the measured loudness at once.
        wake_.release();
    });
}

void TAudioSongPlayer::StopLoudness()
{
    // The cancel flag ends a running measurement early, so the join does not wait for the whole
    // file.
    loudnessCancel_ = true;
    if (loudnessThread_.joinable())
        loudnessThread_.join();
    // A later song starts without the old measurement.
    measuredLufs_ = kUnknown;
    loudnessMeasureMs_ = 0;
}

void TAudioSongPlayer::DeviceOpened(uint32_t rate, uint32_t blockFrames, uint32_t latencyFrames)
{
    {
        std::lock_guard lock(pipelineMutex_);
        const bool sameRate = rate == rate_;
        rate_ = rate;
        blockFrames_ = std::max<uint32_t>(1, blockFrames);
        latencyFrames_ = latencyFrames;
        const uint32_t workerBlock = std::min(blockFrames_, kMaxWorkerBlock);
        // The ring keeps at least two device blocks ahead, or AheadMs of audio if more. With
        // AheadMs 100 at 48,000 Hz and blocks of 256, that is 4,800 frames ahead.
        aheadFrames_ = std::max<size_t>(2 * size_t{blockFrames_}, static_cast<size_t>(options_.AheadMs * rate / 1000.0));
        // Beyond the lead there is room for two device blocks and one worker block; in the example
        // 5,568 frames, 11,136 floats, and 5,568 / 256 + 16 = 37 stamps, one per worker block plus
        // spare.
        const size_t capacity = aheadFrames_ + 2 * size_t{blockFrames_} + workerBlock;
        out_ = std::make_unique<TSpscRing<float>>(capacity * 2);
        stamps_ = std::make_unique<TSpscRing<TStamp>>(capacity / workerBlock + 16);
        block_.assign(size_t{workerBlock} * 2, 0.0f);
        // The new rings start empty, so the read state and any pending discard from the old rings
        // are reset.
        discardUpTo_ = kNoDiscard;
        readPosition_ = 0;
        current_ = {};
        haveNext_ = false;
        waiting_ = true;
        wasPlaying_ = false;
        if (sameRate && pipeline_) {
            // Same rate, new rings: the song goes on where it was heard.
            generation_ = 0;
            endStamped_ = false;
        }
    }
    if (!Loaded())
        return;
    // A chain at the device's rate only needs its rings filled again from the heard place; any
    // other rate needs a new pipeline.
    if (pipeline_ && pipeline_->Chain->Rate() == rate)
        Reprime();
    else
        buildError_ = Build(TimePosition, std::move(waitingFile_));
}

void TAudioSongPlayer::Post(TSpscRing<TAudioPlayerMessage>& queue, const TAudioPlayerMessage& message) noexcept
{
    // A full queue drops the message and counts it, never blocking the thread that posts.
    if (!queue.Push(message))
        lostMessages_.fetch_add(1, std::memory_order_relaxed);
}

void TAudioSongPlayer::DrainMessages(const std::function<void(const TAudioPlayerMessage&)>& handler)
{
    TAudioPlayerMessage message;
    // Worker messages come before callback messages, so the order within each thread is kept, not
    // across both.
    while (workerMessages_.Pop(message))
        handler(message);
    while (callbackMessages_.Pop(message))
        handler(message);
}

bool TAudioSongPlayer::WorkerStep()
{
    std::lock_guard lock(pipelineMutex_);
    if (!pipeline_ || !out_)
        return false;
    TAudioStream& stream = *pipeline_->Stream;
    TAudioChain& chain = *pipeline_->Chain;
    if (reportNoStretcher_ && (key_ != 0 || tempo_ != 100)) {
        Post(workerMessages_, {TAudioPlayerMessage::NoStretcher, TimePosition.load(), 0, rate_});
        reportNoStretcher_ = false;
    }
    // A new segment means a seek has reached the stream: the chain restarts there with its
    // fade-in, and the ring's frames up to now are marked for Fill to drop.
    if (stream.Poll()) {
        chain.Restart(stream.SegmentStart());
        generation_ = epoch_ + stream.SegmentGeneration();
        // Everything rendered so far belongs to the old place.
        discardUpTo_.store(out_->WritePosition(), std::memory_order_release);
        endStamped_ = false;
    }
    // Nothing is rendered for an old place, or while a seek is on its way.
    if (stream.SeekPending() || generation_ != wantedGeneration_.load(std::memory_order_acquire))
        return false;
    chain.SetKey(key_.load(std::memory_order_relaxed));
    chain.SetTempo(tempo_.load(std::memory_order_relaxed));
    chain.SetGain(Gain());
    const size_t block = block_.size() / 2;
    bool rendered = false;
    // Rendering stops at the lead, when a full block would not fit, or when fewer than two stamp
    // slots are free, which keeps one slot for the end stamp.
    while (!chain.Finished() && out_->Readable() / 2 < aheadFrames_ &&
           out_->Capacity() - out_->Readable() >= block * 2 && stamps_->Capacity() - stamps_->Readable() > 1) {
        // The stamp is taken before rendering, so it gives the song frame of the block's first
        // ring position.
        const TStamp stamp{out_->WritePosition(), chain.SongFrame(), chain.Stretcher().Speed(), stream.SegmentStart(),
                           generation_, false};
        const size_t got = chain.Render(stream, block_.data(), block);
        if (got == 0)
            break;
        stamps_->Push(stamp);
        out_->Write(block_.data(), got * 2);
        rendered = true;
    }
    // One end stamp per generation marks where the ring's frames of the song stop; endGeneration_
    // lets Fill start even if less than its minimum was written.
    if (chain.Finished() && !endStamped_ && stamps_->Capacity() > stamps_->Readable()) {
        stamps_->Push({out_->WritePosition(), chain.SongFrame(), chain.Stretcher().Speed(), stream.SegmentStart(),
                       generation_, true});
        endStamped_ = true;
        endGeneration_.store(generation_, std::memory_order_release);
    }
    const int64_t damaged = stream.DamagedFrames();
    // Only damage found since the last report is posted, with the song time of the chain's current
    // place.
    if (damaged > damagedReported_) {
        Post(workerMessages_, {TAudioPlayerMessage::DamagedAudio,
                               static_cast<int32_t>(chain.SongFrame() * 1000.0 / rate_), damaged - damagedReported_, 0});
        damagedReported_ = damaged;
    }
    return rendered;
}

void TAudioSongPlayer::RunWorker()
{
    sched_param param{};
    param.sched_priority = kWorkerPriority;
    // The result is ignored: without permission for real-time scheduling the thread keeps its
    // normal priority.
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);  // where allowed; else as it is
    while (!stopWorker_.load(std::memory_order_relaxed)) {
        WorkerStep();
        workerCpuNs_.store(ThreadCpuNs(), std::memory_order_relaxed);
        (void)wake_.try_acquire_for(kWorkerWait);
    }
}

int64_t TAudioSongPlayer::WorkerCpuNs() const
{
    return workerCpuNs_.load(std::memory_order_relaxed);
}

void TAudioSongPlayer::Step()
{
    {
        std::lock_guard lock(pipelineMutex_);
        // Decoding runs until the stream has nothing more to do, so the following WorkerStep finds
        // the frames ready.
        if (pipeline_)
            while (pipeline_->Stream->DecodeStep()) {
            }
    }
    WorkerStep();
}

void TAudioSongPlayer::AdvanceStamps() noexcept
{
    for (;;) {
        // current_ becomes the last stamp whose ring position has been reached by reading; a later
        // stamp waits in next_.
        if (!haveNext_ && !(haveNext_ = stamps_->Pop(next_)))
            return;
        if (next_.RingPosition > readPosition_)
            return;
        current_ = next_;
        haveNext_ = false;
    }
}

void TAudioSongPlayer::FadeOut(float* stereo, uint32_t frames) noexcept
{
    const size_t got = out_->Read(stereo, size_t{frames} * 2) / 2;
    // Ring positions count floats, two per frame.
    readPosition_ += got * 2;
    for (size_t i = 0; i < got; ++i) {
        // The block fades linearly to silence: with 4 frames the gains are 0.75, 0.5, 0.25 and 0.
        const float gain = 1.0f - static_cast<float>(i + 1) / static_cast<float>(got);
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
    std::fill(stereo + got * 2, stereo + size_t{frames} * 2, 0.0f);
}

void TAudioSongPlayer::Fill(float* stereo, uint32_t frames) noexcept
{
    // Before any device rings exist there is nothing to play.
    if (!out_) {
        std::fill(stereo, stereo + size_t{frames} * 2, 0.0f);
        return;
    }
    const uint64_t discard = discardUpTo_.exchange(kNoDiscard, std::memory_order_acq_rel);
    const auto applyDiscard = [&] {
        if (discard != kNoDiscard) {
            out_->DiscardUpTo(discard);
            readPosition_ = std::max(readPosition_, discard);
        }
    };
    if (!Playing.load(std::memory_order_acquire)) {
        // A stop fades the block that was to come, so the music ends without a click.
        if (wasPlaying_)
            FadeOut(stereo, frames);
        else
            std::fill(stereo, stereo + size_t{frames} * 2, 0.0f);
        wasPlaying_ = false;
        // The discard comes after the fade, so the fade still uses the frames that were about to
        // be heard before a stop's seek throws them away.
        applyDiscard();
        wake_.release();
        return;
    }
    applyDiscard();
    // A fresh Play waits for a small buffer, like a seek.
    if (startRequested_.exchange(false, std::memory_order_acq_rel))
        waiting_ = true;
    AdvanceStamps();
    const uint64_t wanted = wantedGeneration_.load(std::memory_order_acquire);
    // Until stamps of the wanted generation are reached, the frames in the ring belong to an old
    // place.
    if (current_.Generation != wanted) {
        // A seek: the old place fades out, and silence follows until the new place arrives
        // (no gap counted).
        if (wasPlaying_)
            FadeOut(stereo, frames);
        else
            std::fill(stereo, stereo + size_t{frames} * 2, 0.0f);
        waiting_ = true;
        wasPlaying_ = false;
        wake_.release();
        return;
    }
    if (waiting_) {
        // Start when a little is there, so that the worker's first bursts cause no gap.
        const bool endWritten = endGeneration_.load(std::memory_order_acquire) == wanted;
        // It waits for the lead or two device blocks, whichever is smaller, unless the song's end
        // is already written and no more will come.
        if (out_->Readable() / 2 < std::min(aheadFrames_, 2 * size_t{frames}) && !endWritten) {
            std::fill(stereo, stereo + size_t{frames} * 2, 0.0f);
            wake_.release();
            return;
        }
        waiting_ = false;
    }
    AdvanceStamps();
    // The song's place of this block's first frame, as heard after the device's latency.
    const double songFrame = current_.SongFrame + static_cast<double>(readPosition_ - current_.RingPosition) / 2 * current_.Speed;
    // The device latency is taken off in song frames, but never back before the segment's start,
    // so after a seek the time does not show a place before it.
    const double heard = std::max(songFrame - latencyFrames_ * current_.Speed, static_cast<double>(current_.SegmentStart));
    if (!current_.End)
        TimePosition.store(static_cast<int32_t>(heard * 1000.0 / rate_), std::memory_order_relaxed);

    // At the end stamp nothing more is read; the block is silence.
    const size_t got = current_.End ? 0 : out_->Read(stereo, size_t{frames} * 2) / 2;
    readPosition_ += got * 2;
    std::fill(stereo + got * 2, stereo + size_t{frames} * 2, 0.0f);
    wasPlaying_ = got > 0;
    // Advancing after the read lets the end stamp be seen in the same block that reaches it.
    AdvanceStamps();
    if (current_.End && current_.Generation == wanted) {
        ended_.store(true, std::memory_order_release);
        Playing.store(false, std::memory_order_release);
        wasPlaying_ = false;
        Post(callbackMessages_, {TAudioPlayerMessage::SongEnded, TimePosition.load(std::memory_order_relaxed), 0, 0});
    } else if (got < frames) {
        underruns_.fetch_add(frames - got, std::memory_order_relaxed);
        if (!underrunReported_)
            Post(callbackMessages_, {TAudioPlayerMessage::Underrun, TimePosition.load(std::memory_order_relaxed),
                                     static_cast<int64_t>(frames - got), 0});
        underrunReported_ = true;
    } else {
        underrunReported_ = false;
    }
    wake_.release();
}

}  // namespace kantiro
