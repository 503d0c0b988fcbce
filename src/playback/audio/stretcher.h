#pragma once

#include "audio/stereo_source.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

namespace kantiro {

// The two engines of the Rubber Band Library: R3 ("finer", the better sound, the default) and
// R2 ("faster", for a machine that R3 keeps too busy).
enum class TStretchEngine : uint8_t { Finer, Faster };

// Changes the key (-6 … +6 semitones) and the tempo (50 … 150 %) of stereo audio while it
// plays, with the Rubber Band Library in real-time mode (pitch changes without
// discontinuities: OptionPitchHighConsistency).
//
// At 0 semitones and 100 % the samples pass through untouched, not through the library. A
// change away from there primes the library with the audio just played (so that its first
// frame is the next frame of the song), still at 0 semitones and 100 %, where its output is
// the source itself in time and phase; crosses over to it within 10 ms, and only then gives
// it the new key and tempo, which it glides to. A change back glides to 0 and 100 %, waits
// until the output has settled there, finds by correlation the place of the source that the
// output matches, and crosses over to the untouched samples there. So no crossover mixes two
// signals that could cancel. Key and tempo changes while stretching go to the library
// directly, which follows them without a gap.
//
// Positions are frames of the song at the source's rate (its "song frames"): SongFrame() is
// where the next frame given out stands in the song, also when the tempo changes.
//
// Thread safety: one processing thread after construction (which allocates everything).
class TStretcher {
public:
    static constexpr int kMinKey = -6;
    static constexpr int kMaxKey = 6;
    static constexpr int kMinTempo = 50;
    static constexpr int kMaxTempo = 150;
    // The crossover between untouched and stretched samples.
    static constexpr size_t kFadeFrames = 512;
    // The frames kept of the source, for priming and for going back to untouched samples.
    static constexpr size_t kHistoryFrames = size_t{1} << 16;
    static constexpr size_t kMaxProcessFrames = 1024;

    TStretcher(uint32_t rate, TStretchEngine engine);
    ~TStretcher();
    TStretcher(const TStretcher&) = delete;
    TStretcher& operator=(const TStretcher&) = delete;

    uint32_t Rate() const { return rate_; }
    // The engine the library runs (3 or 2, as it reports), 0 when it cannot run at this rate
    // (outside 8 … 192 kHz): then the samples always pass untouched.
    int EngineVersion() const { return engineVersion_; }

    void SetKey(int semitones);
    void SetTempo(int percent);
    int Key() const { return key_; }
    int Tempo() const { return tempo_; }
    // Song frames per frame given out.
    double Speed() const { return tempo_ / 100.0; }

    // The source starts anew at `songFrame` (a seek): everything before is forgotten.
    void Restart(int64_t songFrame);
    // Gives up to `frames` frames; fewer when the source has none ready now or at the end.
    size_t Render(IStereoSource& source, float* stereo, size_t frames) noexcept;
    bool Finished() const noexcept;
    double SongFrame() const noexcept;
    // The samples pass untouched now (no crossover running).
    bool Passing() const noexcept { return mode_ == TMode::Passing; }

private:
    enum class TMode : uint8_t { Passing, ToStretching, Stretching, Settling, ToPassing };

    bool Neutral() const { return key_ == 0 && tempo_ == 100; }
    void ApplyRatios(int key, int tempo) noexcept;
    void Prime(int64_t songFrame, int key, int tempo) noexcept;
    int64_t AlignedPassPosition() const noexcept;
    void Fetch(IStereoSource& source, int64_t upTo) noexcept;
    void CopyHistory(int64_t from, float* stereo, size_t frames) const noexcept;
    size_t Pass(IStereoSource& source, float* stereo, size_t frames) noexcept;
    size_t Stretch(IStereoSource& source, float* stereo, size_t frames) noexcept;
    size_t Cross(IStereoSource& source, float* stereo, size_t frames) noexcept;

    uint32_t rate_;
    int engineVersion_ = 0;
    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher_;
    int key_ = 0;
    int tempo_ = 100;
    int appliedKey_ = 0;
    int appliedTempo_ = 100;
    TMode mode_ = TMode::Passing;
    size_t faded_ = 0;

    // The source's frames: history_ holds [max(start_, end_ - kHistoryFrames), end_).
    std::vector<float> history_;
    int64_t start_ = 0;
    int64_t end_ = 0;
    bool sourceFinished_ = false;

    int64_t passPosition_ = 0;   // the next frame passed untouched
    int64_t feedPosition_ = 0;   // the next frame given to the library
    double stretchPosition_ = 0;  // the song frame of the next stretched frame
    size_t discard_ = 0;         // stretched frames to drop (the library's start delay)
    size_t settleFrames_ = 0;    // output frames the library needs to settle on new ratios
    size_t settled_ = 0;
    std::vector<float> recent_;  // the last stretched frames given out (mono), for aligning
    size_t recentAt_ = 0;
    bool flushed_ = false;       // the library was told that no more input comes
    bool stretchEnded_ = false;

    std::vector<float> planarIn_;   // two channels of kMaxProcessFrames
    std::vector<float> planarOut_;
    std::vector<float> interleaved_;
    std::vector<float> crossStretched_;
    std::vector<float> crossPassed_;
};

}  // namespace kantiro
