#include "song/audio/beat_grid.h"

#include "song/audio/analysis_cache.h"
#include "song/audio/audio_file.h"

#include <aubio/aubio.h>

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kantiro {

namespace {

constexpr int kCacheVersion = 1;
const QString kCacheKind = QStringLiteral("beats");
// The rate the tracker runs at (about): onsets of drums and notes are well below 5 kHz.
constexpr uint32_t kAnalysisRate = 11025;
// aubio's confidence in its tempo: clear beats give 1 and more, noise and speech 0.1 and less.
constexpr double kMinConfidence = 0.2;
// How far the beats may lie from the straight grid on average, as a share of a beat.
constexpr double kMaxResidual = 0.1;
constexpr size_t kMinBeats = 8;
constexpr double kMinBpm = 40.0;
constexpr double kMaxBpm = 250.0;
// Where the music starts: the first sample above -60 dBFS.
constexpr float kSilence = 0.001f;

struct TAubioTempo {
    aubio_tempo_t* Tempo = nullptr;
    fvec_t* Input = nullptr;
    fvec_t* Output = nullptr;
    TAubioTempo(uint32_t window, uint32_t hop, uint32_t rate)
        : Tempo(new_aubio_tempo("default", window, hop, rate)), Input(new_fvec(hop)), Output(new_fvec(2))
    {
    }
    ~TAubioTempo()
    {
        if (Tempo)
            del_aubio_tempo(Tempo);
        del_fvec(Input);
        del_fvec(Output);
    }
    TAubioTempo(const TAubioTempo&) = delete;
    TAubioTempo& operator=(const TAubioTempo&) = delete;
};

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The straight grid through the beats: period and the time of the first beat, and how far the
// beats lie from it (root mean square, ms). A missed beat between two found ones is counted.
struct TGridFit {
    double Period = 0;
    double Phase = 0;
    double ResidualMs = 0;
};

TGridFit FitGrid(const std::vector<double>& beats)
{
    std::vector<double> intervals;
    for (size_t i = 1; i < beats.size(); ++i)
        intervals.push_back(beats[i] - beats[i - 1]);
    const double median = Median(intervals);
    std::vector<double> index(beats.size(), 0.0);
    for (size_t i = 1; i < beats.size(); ++i)
        index[i] = index[i - 1] + std::max(1.0, std::round(intervals[i - 1] / median));
    const auto n = static_cast<double>(beats.size());
    double sk = 0, st = 0, skk = 0, skt = 0;
    for (size_t i = 0; i < beats.size(); ++i) {
        sk += index[i];
        st += beats[i];
        skk += index[i] * index[i];
        skt += index[i] * beats[i];
    }
    TGridFit fit;
    fit.Period = (n * skt - sk * st) / (n * skk - sk * sk);
    fit.Phase = (st - fit.Period * sk) / n;
    double squares = 0;
    for (size_t i = 0; i < beats.size(); ++i) {
        const double error = beats[i] - (fit.Phase + fit.Period * index[i]);
        squares += error * error;
    }
    fit.ResidualMs = std::sqrt(squares / n);
    return fit;
}

QJsonObject ToJson(const TBeatGrid& grid)
{
    return {{QStringLiteral("bpm"), grid.Bpm},
            {QStringLiteral("firstBeatMs"), grid.FirstBeatMs},
            {QStringLiteral("found"), grid.Found}};
}

TBeatGrid FromJson(const QJsonObject& json)
{
    TBeatGrid grid;
    grid.Bpm = json.value(QStringLiteral("bpm")).toDouble(120.0);
    grid.FirstBeatMs = json.value(QStringLiteral("firstBeatMs")).toDouble(0.0);
    grid.Found = json.value(QStringLiteral("found")).toBool(false);
    if (!(grid.Bpm >= kMinBpm && grid.Bpm <= kMaxBpm) || !(grid.FirstBeatMs >= 0))
        return {};
    return grid;
}

}  // namespace

TBeatGrid AnalyseBeatGrid(TAudioFile& file, const TBeatGridOptions& options, const std::atomic<bool>* cancel)
{
    const uint32_t rate = file.SampleRate();
    const uint32_t channels = file.Channels();
    const uint32_t step = std::max<uint32_t>(1, rate / kAnalysisRate);  // input frames per analysed sample
    const uint32_t analysisRate = rate / step;
    const uint32_t hop = analysisRate >= 10000 ? 128 : 64;  // about 11 ms
    TAubioTempo tempo(4 * hop, hop, analysisRate);
    if (!tempo.Tempo)
        return {};

    file.Seek(0);
    const auto limit = static_cast<int64_t>(options.AnalysedSeconds * rate);
    std::vector<float> frames(size_t{hop} * step * channels);
    std::vector<double> beats;
    int64_t read = 0;
    int64_t musicStart = -1;
    const float scale = 1.0f / static_cast<float>(step * channels);
    while (read < limit) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const int64_t got = file.Read(frames.data(), int64_t{hop} * step);
        if (got <= 0)
            break;
        std::fill(frames.begin() + got * channels, frames.end(), 0.0f);
        for (uint32_t i = 0; i < hop; ++i) {
            float sum = 0.0f;
            for (uint32_t k = 0; k < step * channels; ++k) {
                const float sample = frames[(size_t{i} * step) * channels + k];
                sum += sample;
                if (musicStart < 0 && std::fabs(sample) > kSilence)
                    musicStart = read + (i * step * channels + k) / channels;
            }
            tempo.Input->data[i] = sum * scale;
        }
        read += got;
        aubio_tempo_do(tempo.Tempo, tempo.Input, tempo.Output);
        if (tempo.Output->data[0] != 0)
            beats.push_back(aubio_tempo_get_last_ms(tempo.Tempo));
    }
    TBeatGrid grid;
    if (beats.size() < kMinBeats || aubio_tempo_get_confidence(tempo.Tempo) < kMinConfidence)
        return grid;
    const TGridFit fit = FitGrid(beats);
    const double bpm = 60000.0 / fit.Period;
    if (!(bpm >= kMinBpm && bpm <= kMaxBpm) || fit.ResidualMs > kMaxResidual * fit.Period)
        return grid;
    // Back from the first beat found (the tracker needs a few beats to lock on) to the first one
    // of the music, allowing a quarter beat for an upbeat the music starts just before.
    const double startMs = std::max<int64_t>(musicStart, 0) * 1000.0 / rate;
    const double earlier = std::floor((fit.Phase - startMs) / fit.Period + 0.25);
    grid.FirstBeatMs = std::max(0.0, fit.Phase - earlier * fit.Period);
    grid.Bpm = bpm;
    grid.Found = true;
    return grid;
}

std::optional<TBeatGrid> CachedBeatGrid(const QString& fileName)
{
    const std::optional<TAudioFileKey> key = AudioFileKeyOf(fileName);
    if (!key)
        return std::nullopt;
    const std::optional<QJsonObject> cached = LoadAnalysis(kCacheKind, kCacheVersion, *key);
    return cached ? std::optional<TBeatGrid>(FromJson(*cached)) : std::nullopt;
}

TBeatGrid BeatGridOf(TAudioFile& file, const std::atomic<bool>* cancel)
{
    const std::optional<TAudioFileKey> key = AudioFileKeyOf(file.FileName());
    if (key)
        if (const std::optional<QJsonObject> cached = LoadAnalysis(kCacheKind, kCacheVersion, *key))
            return FromJson(*cached);
    const TBeatGrid grid = AnalyseBeatGrid(file, {}, cancel);
    if (key && !(cancel && cancel->load()))
        StoreAnalysis(kCacheKind, kCacheVersion, *key, ToJson(grid));
    return grid;
}

TBeatGrid BeatGridOf(const QString& fileName, const std::atomic<bool>* cancel)
{
    if (const std::optional<TBeatGrid> cached = CachedBeatGrid(fileName))
        return *cached;
    TAudioFile file(fileName);
    return BeatGridOf(file, cancel);
}

}  // namespace kantiro
