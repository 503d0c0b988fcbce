// Audio songs without a device (build with -DCMAKE_BUILD_TYPE=Release):
// - pitch/ENGINE/KEY: a 440 Hz sine shifted by KEY semitones through the chain of live
//   playback; the tone's error against the tempered note in cents (a second measured in the
//   middle of four);
// - tempo/ENGINE/PERCENT: the length of 20 s of music at that tempo against the expected, and
//   the spacing of its beats (the kick drum's onsets) against the spacing the tempo gives,
//   in %;
// - pass_through: 0 semitones and 100 %: samples that differ from the source (must be 0);
// - live_key_change/ENGINE: 60 s of a little band at 48 kHz stereo, the key changed every 5 s
//   over -6 … +6, rendered in blocks of 256 frames as the device asks: the share of one core
//   on average, the median, 99th percentile and largest time of one block, and how many blocks
//   took longer than their own 5.33 ms (which decides where the stretcher runs);
// - ten_minute_mp3: a 10-minute MP3 (44.1 kHz, 192 kbit/s): opening it (length to the frame),
//   the beat grid (first analysis and from the cache), the loudness of the whole file;
// - beat_grid_window/SECONDS: the tempo found in the first SECONDS of it, and the time taken.
#include "audio_bench_support.h"

#include "audio/audio_chain.h"
#include "audio/decoded_source.h"

#include "song/audio/audio_file.h"
#include "song/audio/beat_grid.h"
#include "song/audio/loudness.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

using namespace kantiro;

namespace {

constexpr uint32_t kRate = 48000;

class TSineSource final : public IStereoSource {
public:
    TSineSource(double frequency, int64_t frames) : frequency_(frequency), frames_(frames) {}
    size_t Read(float* stereo, size_t frames) noexcept override
    {
        const auto count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(frames), frames_ - position_));
        for (size_t i = 0; i < count; ++i)
            stereo[2 * i] = stereo[2 * i + 1] =
                static_cast<float>(0.5 * std::sin(2 * M_PI * frequency_ * static_cast<double>(position_ + static_cast<int64_t>(i)) / kRate));
        position_ += static_cast<int64_t>(count);
        return count;
    }
    bool Finished() const noexcept override { return position_ >= frames_; }

private:
    double frequency_;
    int64_t frames_;
    int64_t position_ = 0;
};

std::vector<float> RenderAll(TAudioChain& chain, IStereoSource& source, size_t block = 256,
                             const std::function<void(size_t)>& before = {}, std::vector<double>* blockMs = nullptr)
{
    std::vector<float> out;
    std::vector<float> buffer(block * 2);
    while (!chain.Finished()) {
        if (before)
            before(out.size() / 2);
        const auto start = std::chrono::steady_clock::now();
        const size_t got = chain.Render(source, buffer.data(), block);
        if (blockMs)
            blockMs->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (got == 0 && !chain.Finished())
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(got * 2));
    }
    return out;
}

// Frequency of the strongest tone near `guess`: Hann-windowed DTFT, scanned and refined.
double ToneFrequency(const std::vector<float>& stereo, size_t from, size_t count, double guess)
{
    std::vector<double> x(count);
    for (size_t i = 0; i < count; ++i)
        x[i] = stereo[2 * (from + i)] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(count - 1)));
    const auto power = [&](double f) {
        const double c = 2 * std::cos(2 * M_PI * f / kRate);
        double s1 = 0, s2 = 0;
        for (double v : x) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - c * s1 * s2;
    };
    double best = guess;
    double bestPower = -1;
    const double coarse = static_cast<double>(kRate) / static_cast<double>(count);
    for (double f = guess * 0.95; f <= guess * 1.05; f += coarse)
        if (const double p = power(f); p > bestPower) {
            bestPower = p;
            best = f;
        }
    const double fine = coarse / 64;
    const double around = best;
    for (double f = around - coarse; f <= around + coarse; f += fine)
        if (const double p = power(f); p > bestPower) {
            bestPower = p;
            best = f;
        }
    return best;
}

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TStretchEngine EngineOf(const benchmark::State& state)
{
    return state.range(0) == 3 ? TStretchEngine::Finer : TStretchEngine::Faster;
}

void Pitch(benchmark::State& state)
{
    const int key = static_cast<int>(state.range(1));
    double cents = 0;
    for (auto _ : state) {
        TSineSource source(440, 4 * kRate);
        TAudioChain chain(kRate, EngineOf(state));
        chain.SetKey(key);
        chain.Restart(0);
        const std::vector<float> out = RenderAll(chain, source);
        const double target = 440 * std::pow(2.0, key / 12.0);
        cents = 1200 * std::log2(ToneFrequency(out, 3 * kRate / 2, kRate, target) / target);
    }
    state.counters["cents_off"] = cents;
}
BENCHMARK(Pitch)
    ->ArgsProduct({{3, 2}, {-6, -3, -1, 1, 3, 6}})
    ->ArgNames({"engine", "key"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void Tempo(benchmark::State& state)
{
    const int tempo = static_cast<int>(state.range(1));
    const QString band = bench::Band(QStringLiteral("band20.wav"), 20);
    double errorPercent = 0;
    for (auto _ : state) {
        TAudioFile file(band);
        TDecodedSource source(file, kRate);
        TAudioChain chain(kRate, EngineOf(state));
        chain.SetTempo(tempo);
        chain.Restart(0);
        const std::vector<float> out = RenderAll(chain, source, 1024);
        const double expected = static_cast<double>(source.OutputFrames()) * 100 / tempo;
        errorPercent = 100 * (static_cast<double>(out.size() / 2) - expected) / expected;
        // The kick drum: low energy rising after a quieter stretch, in 5 ms steps.
        std::vector<double> onsets;
        double previous = 0;
        for (size_t from = 0; from + 240 <= out.size() / 2; from += 240) {
            double energy = 0;
            for (size_t i = from; i < from + 240; ++i)
                energy += double{out[2 * i]} * out[2 * i];
            if (energy > 4 * previous + 1.0 && (onsets.empty() || static_cast<double>(from) - onsets.back() > 0.2 * kRate))
                onsets.push_back(static_cast<double>(from));
            previous = energy;
        }
        if (onsets.size() > 2) {
            // Beats between the first and the last onset found (a missed one is counted).
            const double beat = 60.0 / 128 * kRate * 100 / tempo;
            const double spacing = (onsets.back() - onsets.front()) / std::round((onsets.back() - onsets.front()) / beat);
            state.counters["beat_spacing_error_percent"] = 100 * (spacing - beat) / beat;
            state.counters["beats"] = static_cast<double>(onsets.size());
        }
    }
    state.counters["length_error_percent"] = errorPercent;
}
BENCHMARK(Tempo)->ArgsProduct({{3, 2}, {80, 120}})->ArgNames({"engine", "tempo"})->Iterations(1)->Unit(benchmark::kMillisecond);

void PassThrough(benchmark::State& state)
{
    const QString band = bench::Band(QStringLiteral("band20.wav"), 20);
    double differing = 0;
    for (auto _ : state) {
        TAudioFile file(band);
        TDecodedSource source(file, kRate);
        TAudioChain chain(kRate, TStretchEngine::Finer);
        const std::vector<float> out = RenderAll(chain, source);
        TAudioFile again(band);
        TDecodedSource reference(again, kRate);
        std::vector<float> expected(static_cast<size_t>(reference.OutputFrames()) * 2);
        reference.Read(expected.data(), static_cast<size_t>(reference.OutputFrames()));
        differing = static_cast<double>(out.size() != expected.size() ? expected.size()
                                                                       : std::inner_product(out.begin(), out.end(), expected.begin(), size_t{0}, std::plus<>(),
                                                                                            std::not_equal_to<>()));
    }
    state.counters["differing_samples"] = differing;
}
BENCHMARK(PassThrough)->Iterations(1)->Unit(benchmark::kMillisecond);

void LiveKeyChange(benchmark::State& state)
{
    const QString band = bench::Band(QStringLiteral("band60.wav"), 60);
    std::vector<double> blockMs;
    double cpu = 0;
    for (auto _ : state) {
        TAudioFile file(band);
        TDecodedSource source(file, kRate);
        // The decoding is the decoder thread's; here only the chain is timed.
        std::vector<float> decoded(static_cast<size_t>(source.OutputFrames()) * 2);
        source.Read(decoded.data(), static_cast<size_t>(source.OutputFrames()));
        struct TMemory final : IStereoSource {
            const std::vector<float>& Frames;
            size_t Position = 0;
            explicit TMemory(const std::vector<float>& frames) : Frames(frames) {}
            size_t Read(float* stereo, size_t frames) noexcept override
            {
                const size_t count = std::min(frames, Frames.size() / 2 - Position);
                std::copy_n(Frames.begin() + static_cast<long>(Position * 2), count * 2, stereo);
                Position += count;
                return count;
            }
            bool Finished() const noexcept override { return Position * 2 >= Frames.size(); }
        } memory(decoded);
        TAudioChain chain(kRate, EngineOf(state));
        const int keys[] = {1, 3, -2, 6, -6, 2, -1, 4, -3, 5, -5, 0};
        const double started = ThreadCpuSeconds();
        RenderAll(
            chain, memory, 256,
            [&](size_t done) {
                const size_t step = done / (5 * kRate);
                chain.SetKey(keys[step % std::size(keys)]);
            },
            &blockMs);
        cpu = ThreadCpuSeconds() - started;
    }
    const double periodMs = 256 * 1000.0 / kRate;
    state.counters["cpu_percent_of_core"] = 100 * cpu / 60.0;
    state.counters["block_median_ms"] = Quantile(blockMs, 0.5);
    state.counters["block_p99_ms"] = Quantile(blockMs, 0.99);
    state.counters["block_max_ms"] = Quantile(blockMs, 1.0);
    state.counters["blocks_over_period"] =
        static_cast<double>(std::count_if(blockMs.begin(), blockMs.end(), [&](double ms) { return ms > periodMs; }));
    state.counters["blocks"] = static_cast<double>(blockMs.size());
}
BENCHMARK(LiveKeyChange)->Arg(3)->Arg(2)->ArgName("engine")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void TenMinuteMp3(benchmark::State& state)
{
    const QString wav = bench::Band(QStringLiteral("band600.wav"), 600, 44100);
    const QString mp3 = bench::Sox(QStringLiteral("band600.mp3"), {wav, "-C", "192"});
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const auto ms = [](auto since) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        TAudioFile file(mp3);
        state.counters["open_ms"] = ms(start);
        start = std::chrono::steady_clock::now();
        const TBeatGrid grid = BeatGridOf(mp3);
        state.counters["beat_grid_ms"] = ms(start);
        state.counters["bpm"] = grid.Bpm;
        state.counters["found"] = grid.Found;
        start = std::chrono::steady_clock::now();
        BeatGridOf(mp3);
        state.counters["beat_grid_cached_ms"] = ms(start);
        start = std::chrono::steady_clock::now();
        const std::optional<TLoudness> loudness = MeasureLoudness(file);
        state.counters["loudness_ms"] = ms(start);
        state.counters["lufs"] = loudness ? loudness->IntegratedLufs : 0;
    }
    qunsetenv("XDG_CACHE_HOME");
}
BENCHMARK(TenMinuteMp3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// How much of the music the beat grid needs: the tempo found in the first N seconds of the
// 10-minute MP3 (128 bpm), and the time it takes.
void BeatGridWindow(benchmark::State& state)
{
    const QString wav = bench::Band(QStringLiteral("band600.wav"), 600, 44100);
    const QString mp3 = bench::Sox(QStringLiteral("band600.mp3"), {wav, "-C", "192"});
    for (auto _ : state) {
        TAudioFile file(mp3);
        TBeatGridOptions options;
        options.AnalysedSeconds = static_cast<double>(state.range(0));
        const TBeatGrid grid = AnalyseBeatGrid(file, options);
        state.counters["bpm_error"] = grid.Bpm - 128.0;
        state.counters["found"] = grid.Found;
    }
}
BENCHMARK(BeatGridWindow)->Arg(10)->Arg(20)->Arg(30)->Arg(60)->ArgName("seconds")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
