/*
 * Measures the EBU R128 integrated loudness and sample peak of an audio file's stereo mix with
 * libebur128 and keeps both in the analysis cache. LoudnessOf reads the cache first, measures on a
 * miss and stores the result unless cancelled. LoudnessGainDb turns a measurement into a bounded
 * gain.
 */
#include "song/audio/loudness.h"

#include "song/audio/analysis_cache.h"
#include "song/audio/audio_file.h"
#include "song/audio/stereo_mix.h"

#include <ebur128.h>

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kantiro {

namespace {

constexpr int kCacheVersion = 1;
const QString kCacheKind = QStringLiteral("loudness");
constexpr int64_t kChunkFrames = 16384;
constexpr double kSilentLufs = -70.0;
constexpr double kMaxCutDb = -30.0;
constexpr double kMaxBoostDb = 12.0;

struct TEbuDeleter {
    // ebur128_destroy takes the address of the pointer and sets it to null, hence the local copy.
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

}  // namespace

std::optional<TLoudness> MeasureLoudness(TAudioFile& file, const std::atomic<bool>* cancel)
{
    std::unique_ptr<ebur128_state, TEbuDeleter> state(
        ebur128_init(2, file.SampleRate(), EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK));
    // A meter that cannot be made gives the default TLoudness, -70 LUFS and peak 0, not nullopt.
    if (!state)
        return TLoudness{};
    const TStereoMix mix(file.Speakers());
    std::vector<float> frames(static_cast<size_t>(kChunkFrames) * file.Channels());
    std::vector<float> stereo(static_cast<size_t>(kChunkFrames) * 2);
    file.Seek(0);
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        const int64_t got = file.Read(frames.data(), kChunkFrames);
        if (got <= 0)
            break;
        // Each chunk is mixed down to the two channels the meter was made for, whatever the file's
        // speaker layout.
        mix.Mix(frames.data(), stereo.data(), static_cast<size_t>(got));
        ebur128_add_frames_float(state.get(), stereo.data(), static_cast<size_t>(got));
    }
    TLoudness loudness;
    double lufs = kSilentLufs;
    // Silence gives a non-finite value or a failure, and both leave the -70 floor.
    if (ebur128_loudness_global(state.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs))
        loudness.IntegratedLufs = std::max(lufs, kSilentLufs);
    for (unsigned channel = 0; channel < 2; ++channel) {
        double peak = 0;
        if (ebur128_sample_peak(state.get(), channel, &peak) == EBUR128_SUCCESS)
            loudness.SamplePeak = std::max(loudness.SamplePeak, peak);
    }
    return loudness;
}

std::optional<TLoudness> LoudnessOf(const QString& fileName, const std::atomic<bool>* cancel)
{
    const std::optional<TAudioFileKey> key = AudioFileKeyOf(fileName);
    if (key) {
        if (const std::optional<QJsonObject> cached = LoadAnalysis(kCacheKind, kCacheVersion, *key)) {
            const double lufs = cached->value(QStringLiteral("integratedLufs")).toDouble(NAN);
            const double peak = cached->value(QStringLiteral("samplePeak")).toDouble(NAN);
            // A missing or non-numeric field reads as NaN, which fails these comparisons, so such
            // an entry is measured again.
            if (lufs >= kSilentLufs && lufs <= 10.0 && peak >= 0.0)
                return TLoudness{lufs, peak};
        }
    }
    TAudioFile file(fileName);
    const std::optional<TLoudness> loudness = MeasureLoudness(file, cancel);
    if (key && loudness)
        StoreAnalysis(kCacheKind, kCacheVersion, *key,
                      {{QStringLiteral("integratedLufs"), loudness->IntegratedLufs},
                       {QStringLiteral("samplePeak"), loudness->SamplePeak}});
    return loudness;
}

double LoudnessGainDb(double measuredLufs, double targetLufs)
{
    // For example, -23 LUFS to a -14 target gives +9 dB, while -40 to -14 would be +26 and is held
    // at +12.
    return std::clamp(targetLufs - measuredLufs, kMaxCutDb, kMaxBoostDb);
}

}  // namespace kantiro
