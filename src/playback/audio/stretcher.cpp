/*
 * Changes a stereo source's key and tempo with Rubber Band in real-time mode, and passes the
 * samples unchanged when the key is 0 and the tempo 100 %. Frames read from the source go into a
 * history ring indexed by song frame (masked with kHistoryFrames - 1), and both the pass-through
 * path and the library's input copy from it, so switching paths never reads the source twice.
 * Render runs a small state machine. Passing and Stretching write output directly. Settling runs
 * the library at neutral ratios until its output follows the source, and ToStretching and
 * ToPassing crossfade between the two paths. Restart sets the song position and picks the starting
 * mode; SetKey and SetTempo act from the next Render.
 */
#include "audio/stretcher.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

namespace kantiro {

namespace {

using RubberBand::RubberBandStretcher;

// Rates outside this range get no stretcher_, and SetKey and SetTempo then hold key 0 and tempo
// 100, so the object only passes.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
// Masking a frame number into the history ring relies on kHistoryFrames being a power of two.
constexpr size_t kHistoryMask = TStretcher::kHistoryFrames - 1;
// The stretched frames compared with the source when crossing back, and how far (each way)
// the place may lie from where the tempo says.
constexpr size_t kAlignFrames = 1024;
// At 48 kHz, 960 frames is 20 ms each way.
constexpr int64_t kAlignSearch = 960;

double PitchScale(int semitones)
{
    // +12 semitones gives 2.0 and -12 gives 0.5.
    return std::pow(2.0, semitones / 12.0);
}

// Weight of the incoming signal at step i of the crossover: sin², so that the two weights
// always add up to one (the signals crossed are in phase).
float FadeIn(size_t i)
{
    // The + 0.5 samples the curve at the middle of each step, so the first weight is just above 0
    // and the last just below 1.
    const double x = (static_cast<double>(i) + 0.5) / TStretcher::kFadeFrames;
    const double s = std::sin(x * M_PI / 2);
    return static_cast<float>(s * s);
}

}  // namespace

// Every buffer is sized here. The planar buffers keep the left channel in their first
// kMaxProcessFrames floats and the right channel in the rest.
TStretcher::TStretcher(uint32_t rate, TStretchEngine engine)
    : rate_(rate),
      history_(kHistoryFrames * 2, 0.0f),
      recent_(kAlignFrames, 0.0f),
      planarIn_(kMaxProcessFrames * 2),
      planarOut_(kMaxProcessFrames * 2),
      interleaved_(kMaxProcessFrames * 2),
      crossStretched_(kFadeFrames * 2),
      crossPassed_(kFadeFrames * 2)
{
    if (rate < kMinRate || rate > kMaxRate)
        return;
    const RubberBandStretcher::Options options =
        RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionPitchHighConsistency |
        (engine == TStretchEngine::Finer ? RubberBandStretcher::OptionEngineFiner : RubberBandStretcher::OptionEngineFaster);
    stretcher_ = std::make_unique<RubberBandStretcher>(rate, 2, options);
    stretcher_->setMaxProcessSize(kMaxProcessFrames);
    engineVersion_ = stretcher_->getEngineVersion();
}

TStretcher::~TStretcher() = default;

void TStretcher::SetKey(int semitones)
{
    // With no stretcher_ the key stays 0.
    key_ = stretcher_ ? std::clamp(semitones, kMinKey, kMaxKey) : 0;
}

void TStretcher::SetTempo(int percent)
{
    tempo_ = stretcher_ ? std::clamp(percent, kMinTempo, kMaxTempo) : 100;
}

// Calls into the library only when a ratio changed, so Render can call this before every block.
void TStretcher::ApplyRatios(int key, int tempo) noexcept
{
    if (appliedKey_ != key) {
        stretcher_->setPitchScale(PitchScale(key));
        appliedKey_ = key;
    }
    if (appliedTempo_ != tempo) {
        // The time ratio is the inverse of the tempo: 125 % gives 0.8, so the output is shorter.
        stretcher_->setTimeRatio(100.0 / tempo);
        appliedTempo_ = tempo;
    }
}

void TStretcher::Restart(int64_t songFrame)
{
    // With start_ == end_ the history is empty, so CopyHistory gives silence for every frame
    // before songFrame.
    start_ = end_ = songFrame;
    sourceFinished_ = false;
    passPosition_ = feedPosition_ = songFrame;
    stretchPosition_ = static_cast<double>(songFrame);
    faded_ = 0;
    if (Neutral() || !stretcher_) {
        mode_ = TMode::Passing;
        return;
    }
    Prime(songFrame, key_, tempo_);
    mode_ = TMode::Stretching;
}

void TStretcher::Prime(int64_t songFrame, int key, int tempo) noexcept
{
    // The library wants some input in front, and delays its output: fed with the frames just
    // before `songFrame` (silence before the song's start), and with its delay dropped, its
    // first frame is the song's frame at `songFrame`.
    stretcher_->reset();
    appliedKey_ = key;
    appliedTempo_ = tempo;
    stretcher_->setPitchScale(PitchScale(key));
    stretcher_->setTimeRatio(100.0 / tempo);
    const auto pad = static_cast<int64_t>(stretcher_->getPreferredStartPad());
    discard_ = stretcher_->getStartDelay();
    // Settling waits this many output frames at neutral ratios before the output is taken to
    // follow the source.
    settleFrames_ = 2 * (static_cast<size_t>(pad) + discard_);
    // After a Restart these pad frames lie before start_ and come out as silence. When Render
    // switches from passing, they are the frames just played.
    for (int64_t from = songFrame - pad; from < songFrame;) {
        const auto count = static_cast<size_t>(std::min<int64_t>(songFrame - from, kMaxProcessFrames));
        CopyHistory(from, interleaved_.data(), count);
        for (size_t i = 0; i < count; ++i) {
            planarIn_[i] = interleaved_[2 * i];
            planarIn_[kMaxProcessFrames + i] = interleaved_[2 * i + 1];
        }
        const float* channels[2] = {planarIn_.data(), planarIn_.data() + kMaxProcessFrames};
        stretcher_->process(channels, count, false);
        from += static_cast<int64_t>(count);
    }
    // The next input fed starts at songFrame, right after the pad.
    feedPosition_ = songFrame;
    stretchPosition_ = static_cast<double>(songFrame);
    flushed_ = false;
    stretchEnded_ = false;
}

// Reads in pieces that stop where the ring wraps. A short read ends the call and records whether
// the source has ended, so a live source with nothing ready is simply tried again later.
void TStretcher::Fetch(IStereoSource& source, int64_t upTo) noexcept
{
    while (end_ < upTo) {
        const size_t at = static_cast<size_t>(end_) & kHistoryMask;
        const auto count = static_cast<size_t>(std::min<int64_t>(upTo - end_, static_cast<int64_t>(kHistoryFrames - at)));
        const size_t got = source.Read(history_.data() + at * 2, count);
        end_ += static_cast<int64_t>(got);
        if (got < count) {
            sourceFinished_ = source.Finished();
            return;
        }
    }
}

void TStretcher::CopyHistory(int64_t from, float* stereo, size_t frames) const noexcept
{
    for (size_t i = 0; i < frames; ++i) {
        const int64_t frame = from + static_cast<int64_t>(i);
        // Frames before the restart, frames already overwritten in the ring and frames not yet
        // read all come out as silence.
        if (frame < start_ || frame < end_ - static_cast<int64_t>(kHistoryFrames) || frame >= end_) {
            stereo[2 * i] = stereo[2 * i + 1] = 0.0f;
            continue;
        }
        const size_t at = static_cast<size_t>(frame) & kHistoryMask;
        stereo[2 * i] = history_[at * 2];
        stereo[2 * i + 1] = history_[at * 2 + 1];
    }
}

size_t TStretcher::Pass(IStereoSource& source, float* stereo, size_t frames) noexcept
{
    Fetch(source, passPosition_ + static_cast<int64_t>(frames));
    // Fewer than frames when the source fell short; passPosition_ never passes end_.
    const auto count = static_cast<size_t>(std::clamp<int64_t>(end_ - passPosition_, 0, static_cast<int64_t>(frames)));
    CopyHistory(passPosition_, stereo, count);
    passPosition_ += static_cast<int64_t>(count);
    return count;
}

size_t TStretcher::Stretch(IStereoSource& source, float* stereo, size_t frames) noexcept
{
    size_t done = 0;
    while (done < frames && !stretchEnded_) {
        // Within half a frame of end_ counts as the end, because stretchPosition_ advances in
        // fractional steps.
        if (sourceFinished_ && stretchPosition_ >= static_cast<double>(end_) - 0.5) {
            // The song's last frame is out.
            stretchEnded_ = true;
            break;
        }
        // The library reports -1 once all input has been processed and all output retrieved.
        const int available = stretcher_->available();
        if (available > 0) {
            // The library's start delay is retrieved and thrown away before anything reaches the
            // caller.
            const bool dropping = discard_ > 0;
            size_t count = std::min({static_cast<size_t>(available), kMaxProcessFrames, dropping ? discard_ : frames - done});
            if (!dropping && sourceFinished_) {
                // No more than up to the song's end: what follows is the silence fed behind it.
                const double left = std::ceil((static_cast<double>(end_) - stretchPosition_) / Speed() - 1e-9);
                count = std::min(count, static_cast<size_t>(std::max(1.0, left)));
            }
            float* channels[2] = {planarOut_.data(), planarOut_.data() + kMaxProcessFrames};
            const size_t got = stretcher_->retrieve(channels, count);
            if (dropping) {
                discard_ -= got;
                continue;
            }
            for (size_t i = 0; i < got; ++i) {
                stereo[2 * (done + i)] = planarOut_[i];
                stereo[2 * (done + i) + 1] = planarOut_[kMaxProcessFrames + i];
                // A mono sum of the last kAlignFrames frames given out, kept for
                // AlignedPassPosition.
                recent_[recentAt_] = planarOut_[i] + planarOut_[kMaxProcessFrames + i];
                recentAt_ = (recentAt_ + 1) % kAlignFrames;
            }
            done += got;
            // Each output frame stands for tempo / 100 song frames: 100 frames at 125 % move the
            // position by 125.
            stretchPosition_ += static_cast<double>(got) * appliedTempo_ / 100.0;
            continue;
        }
        if (available < 0)
            break;
        // Clamped to at least 1 so that the library is always fed something when it has no output.
        const size_t wanted = std::clamp<size_t>(stretcher_->getSamplesRequired(), 1, kMaxProcessFrames);
        Fetch(source, feedPosition_ + static_cast<int64_t>(wanted));
        const auto count = static_cast<size_t>(std::clamp<int64_t>(end_ - feedPosition_, 0, static_cast<int64_t>(wanted)));
        if (count == 0 && !sourceFinished_)
            break;  // the source has nothing ready now
        if (count == 0) {
            // Behind the song's end: silence carries the library's last frames out.
            std::fill_n(planarIn_.begin(), wanted, 0.0f);
            std::fill_n(planarIn_.begin() + kMaxProcessFrames, wanted, 0.0f);
            const float* channels[2] = {planarIn_.data(), planarIn_.data() + kMaxProcessFrames};
            stretcher_->process(channels, wanted, false);
            continue;
        }
        CopyHistory(feedPosition_, interleaved_.data(), count);
        for (size_t i = 0; i < count; ++i) {
            planarIn_[i] = interleaved_[2 * i];
            planarIn_[kMaxProcessFrames + i] = interleaved_[2 * i + 1];
        }
        const float* channels[2] = {planarIn_.data(), planarIn_.data() + kMaxProcessFrames};
        stretcher_->process(channels, count, false);
        feedPosition_ += static_cast<int64_t>(count);
    }
    return done;
}

int64_t TStretcher::AlignedPassPosition() const noexcept
{
    // The output has settled at 0 semitones and 100 %, where it follows the source in phase;
    // the last frames given out are matched against the source around the place the tempo
    // says they stand at.
    // Nearer places first, and a farther one only when it matches clearly better: a steady
    // tone matches every period alike.
    const int64_t estimate = std::llround(stretchPosition_);
    // Falls back to the estimate when no place in the search range has a full window in the
    // history.
    int64_t best = estimate;
    double bestScore = -1e300;
    for (int64_t step = 0; step <= 2 * kAlignSearch; ++step) {
        // Lags run 0, -1, 1, -2, 2 and so on, out to kAlignSearch each way.
        const int64_t lag = step % 2 == 0 ? step / 2 : -(step + 1) / 2;
        const int64_t place = estimate + lag;
        // The window compared is the kAlignFrames source frames ending at place, so place is the
        // frame that would follow the stretched output.
        const int64_t first = place - static_cast<int64_t>(kAlignFrames);
        if (first < start_ || first < end_ - static_cast<int64_t>(kHistoryFrames) || place > end_)
            continue;
        double score = 0;
        for (size_t i = 0; i < kAlignFrames; ++i) {
            const size_t at = static_cast<size_t>(first + static_cast<int64_t>(i)) & kHistoryMask;
            // Reading recent_ from recentAt_ goes from the oldest frame to the newest, in line
            // with the source window.
            score += double{recent_[(recentAt_ + i) % kAlignFrames]} * (history_[at * 2] + history_[at * 2 + 1]);
        }
        // A farther place wins only if it beats the best so far by more than 0.1 %.
        if (score > bestScore + 1e-3 * std::fabs(bestScore)) {
            bestScore = score;
            best = place;
        }
    }
    return std::clamp(best, start_, end_);
}

// Both paths advance over the same frames. Only as many frames as the stretcher gave are produced,
// and the passed signal is padded with silence where the source fell short.
size_t TStretcher::Cross(IStereoSource& source, float* stereo, size_t frames) noexcept
{
    const size_t wanted = std::min(frames, kFadeFrames - faded_);
    const size_t stretched = Stretch(source, crossStretched_.data(), wanted);
    const size_t passed = Pass(source, crossPassed_.data(), stretched);
    std::fill(crossPassed_.begin() + static_cast<long>(passed * 2), crossPassed_.begin() + static_cast<long>(stretched * 2), 0.0f);
    const bool toStretching = mode_ == TMode::ToStretching;
    for (size_t i = 0; i < stretched; ++i) {
        const float in = FadeIn(faded_ + i);
        // Into stretching, the stretched weight rises along the curve; into passing, it falls.
        const float stretchWeight = toStretching ? in : 1.0f - in;
        for (size_t c = 0; c < 2; ++c)
            stereo[2 * i + c] = crossStretched_[2 * i + c] * stretchWeight + crossPassed_[2 * i + c] * (1.0f - stretchWeight);
    }
    faded_ += stretched;
    // The crossfade also ends early when the stretched output ran out at the song's end.
    if (faded_ == kFadeFrames || (stretched < wanted && stretchEnded_))
        mode_ = toStretching ? TMode::Stretching : TMode::Passing;
    return stretched;
}

// On each round, the first switch makes the changes of mode and the second produces frames in the
// mode that results.
size_t TStretcher::Render(IStereoSource& source, float* stereo, size_t frames) noexcept
{
    size_t done = 0;
    while (done < frames) {
        switch (mode_) {
        case TMode::Passing:
            // The library is primed at neutral ratios, so the crossfade joins two signals in
            // phase. Stretching then applies key_ and tempo_ on its next round.
            if (!Neutral() && stretcher_ && !Finished()) {
                // Primed at 0 semitones and 100 %: the crossover joins two signals in phase.
                Prime(passPosition_, 0, 100);
                mode_ = TMode::ToStretching;
                faded_ = 0;
            }
            break;
        case TMode::Stretching:
            // Going back to neutral, the library keeps running at neutral ratios for settleFrames_
            // before the paths are crossed.
            if (Neutral() && !stretchEnded_) {
                mode_ = TMode::Settling;
                settled_ = 0;
            }
            ApplyRatios(key_, tempo_);
            break;
        case TMode::Settling:
            if (!Neutral()) {
                mode_ = TMode::Stretching;
                ApplyRatios(key_, tempo_);
            } else if (settled_ >= settleFrames_ && !stretchEnded_) {
                // Passing resumes at the source frame that best matches the last stretched frames,
                // not just where the tempo says.
                passPosition_ = AlignedPassPosition();
                mode_ = TMode::ToPassing;
                faded_ = 0;
            }
            break;
        case TMode::ToStretching:
        case TMode::ToPassing:
            break;
        }
        const TMode before = mode_;
        size_t got = 0;
        switch (mode_) {
        case TMode::Passing:
            got = Pass(source, stereo + done * 2, frames - done);
            break;
        case TMode::Stretching:
            got = Stretch(source, stereo + done * 2, frames - done);
            break;
        case TMode::Settling:
            // Capped at the frames still to settle, so the loop's next round sees settling done on
            // time.
            got = Stretch(source, stereo + done * 2, std::min(frames - done, settleFrames_ - std::min(settled_, settleFrames_)));
            settled_ += got;
            if (stretchEnded_)
                mode_ = TMode::Stretching;
            break;
        case TMode::ToStretching:
        case TMode::ToPassing:
            got = Cross(source, stereo + done * 2, frames - done);
            break;
        }
        done += got;
        // A round that only completed settling produced nothing but must still loop, so that the
        // next round starts the crossfade.
        if (got == 0 && mode_ == before && !(mode_ == TMode::Settling && settled_ >= settleFrames_))
            break;  // nothing ready now, or the end
    }
    return done;
}

bool TStretcher::Finished() const noexcept
{
    switch (mode_) {
    case TMode::Passing:
        return sourceFinished_ && passPosition_ >= end_;
    case TMode::Stretching:
        return stretchEnded_;
    // While settling or crossfading the song is never reported finished.
    default:
        return false;
    }
}

double TStretcher::SongFrame() const noexcept
{
    // During a crossfade to passing, passPosition_ is already the aligned place the output is
    // heading to.
    return mode_ == TMode::Passing || mode_ == TMode::ToPassing ? static_cast<double>(passPosition_) : stretchPosition_;
}

}  // namespace kantiro
