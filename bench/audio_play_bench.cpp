// Audio songs on the real servers (run under scripts/test-servers.sh, Release build), played
// as the program does: the software synthesizer's device with the song attached.
// - first_sound: Play until the song's first frame sounds at the PulseAudio null sink (its
//   monitor read with a small fragment, each fragment's time taken back by the reported
//   latency): median and largest of 9, at 0 semitones and at +2 (stretcher primed);
// - seek: a move while playing until the new place sounds (a 1200 Hz tone behind a 300 Hz
//   one): median and largest of 9, at 0 semitones, and at +2 with R3 and with R2 (a seek
//   while stretching primes the stretcher anew: R3 processes about 80 ms of audio before its
//   first frame);
// - four_minutes/API/ENGINE: a 4-minute song at 48 kHz stereo with the key changed every 10 s,
//   on the JACK server's dummy device (256 frames) and on the null sink: frames the device
//   missed, the render worker's share of one core, the whole process's share (decoder and
//   callback included). KANTIRO_BENCH_SONG_SECONDS shortens the song.
#include "audio_bench_support.h"

#include "audio/audio_song_player.h"
#include "clock.h"
#include "midi/midi_player.h"
#include "midi/recording_midi_output.h"
#include "midi/rtmidi_output.h"
#include "audio/vsti_form.h"

#include "settings/settings.h"

#include <benchmark/benchmark.h>
#include <pulse/simple.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

using namespace kantiro;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kRate = 48000;

struct TDeviceRig {
    TSteadyClock SteadyClock;
    TRecordingMidiOutput Output{SteadyClock, {}};
    TMidiPlayer Midi{Output, SteadyClock};
    TSettings Settings;
    TVSTiForm Synth{Midi};
    QString Error;

    explicit TDeviceRig(TAudioApi api)
    {
        Midi.FormCreate(Settings);
        Synth.FormCreate(Settings);
        const auto device = std::find_if(Synth.AudioOutDeviceList.begin(), Synth.AudioOutDeviceList.end(),
                                         [&](const TAudioDevice& d) { return d.Api == api; });
        Error = device == Synth.AudioOutDeviceList.end() ? QStringLiteral("kein Gerät") : Synth.SwitchAudioDevice(device->DeviceID);
    }
};

// The null sink's monitor, read in fragments of 2.5 ms; each sample with the time it passed
// the sink.
class TMonitor {
public:
    TMonitor()
    {
        pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.fragsize = kFragment * sizeof(float);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "kantiro-bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec, nullptr,
                                &attributes, &error);
        if (stream_)
            thread_ = std::thread([this] { Run(); });
    }
    ~TMonitor()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (stream_)
            pa_simple_free(stream_);
    }
    bool Ok() const { return stream_ != nullptr; }
    // The recording's reported latency settles during its first second; no measurement is
    // taken before.
    void Settle() const { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

    // The first time after `from` at which `heard` holds for a fragment, or none.
    template <typename TTest>
    std::optional<Clock::time_point> WaitFor(Clock::time_point from, TTest heard, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        size_t looked = 0;
        while (Clock::now() < end) {
            {
                std::lock_guard lock(mutex_);
                for (; looked < fragments_.size(); ++looked)
                    if (fragments_[looked].Time > from && heard(fragments_[looked].Samples))
                        return fragments_[looked].Time;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        fragments_.clear();
    }

private:
    static constexpr size_t kFragment = 120;
    struct TFragment {
        Clock::time_point Time;  // when its first sample passed the sink
        std::vector<float> Samples;
    };
    void Run()
    {
        std::vector<float> samples(kFragment);
        while (!stop_) {
            int error = 0;
            if (pa_simple_read(stream_, samples.data(), samples.size() * sizeof(float), &error) < 0)
                return;
            const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
            const auto time = Clock::now() - std::chrono::microseconds(latency) -
                              std::chrono::microseconds(kFragment * 1'000'000 / kRate);
            std::lock_guard lock(mutex_);
            fragments_.push_back({time, samples});
        }
    }
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<TFragment> fragments_;
};

double Power(const std::vector<float>& samples, double frequency)
{
    const double c = 2 * std::cos(2 * M_PI * frequency / kRate);
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Summarise(benchmark::State& state, const char* name, std::vector<double> values)
{
    if (qEnvironmentVariableIsSet("KANTIRO_BENCH_VERBOSE")) {
        for (double value : values)
            std::fprintf(stderr, "%s %.1f ms\n", name, value);
    }
    std::sort(values.begin(), values.end());
    state.counters[std::string(name) + "_median_ms"] = values.empty() ? -1 : values[values.size() / 2];
    state.counters[std::string(name) + "_max_ms"] = values.empty() ? -1 : values.back();
    state.counters[std::string(name) + "_runs"] = static_cast<double>(values.size());
}

void FirstSound(benchmark::State& state)
{
    const int key = static_cast<int>(state.range(0));
    TDeviceRig rig(TAudioApi::Pulse);
    TMonitor monitor;
    if (!rig.Error.isEmpty() || !monitor.Ok()) {
        state.SkipWithError("no PulseAudio server (run under scripts/test-servers.sh)");
        return;
    }
    const QString song = bench::Sox(QStringLiteral("a4.wav"), {"-n", "-r", "48000", "-c", "2"}, {"synth", "3", "sine", "440", "vol", "0.5"});
    TAudioSongPlayer player;
    rig.Synth.SetAudioFeed(&player);
    player.Open(song);
    player.SetKey(key);
    monitor.Settle();
    std::vector<double> delays;
    for (auto _ : state) {
        for (int run = 0; run < 9; ++run) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));  // rendered ahead, as a song waits for Play
            const auto pressed = Clock::now();
            player.Play();
            const auto sounded = monitor.WaitFor(
                pressed, [](const std::vector<float>& samples) {
                    return std::any_of(samples.begin(), samples.end(), [](float x) { return std::fabs(x) > 0.05f; });
                },
                std::chrono::milliseconds(2000));
            if (sounded)
                delays.push_back(Ms(*sounded - pressed));
            player.Stop();
            player.Stop();  // back to the start
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            monitor.Clear();
        }
    }
    rig.Synth.SetAudioFeed(nullptr);
    Summarise(state, "play_to_sound", delays);
}
BENCHMARK(FirstSound)->Arg(0)->Arg(2)->ArgName("key")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Seek(benchmark::State& state)
{
    const int key = static_cast<int>(state.range(0));
    const TStretchEngine engine = state.range(1) == 3 ? TStretchEngine::Finer : TStretchEngine::Faster;
    TDeviceRig rig(TAudioApi::Pulse);
    TMonitor monitor;
    if (!rig.Error.isEmpty() || !monitor.Ok()) {
        state.SkipWithError("no PulseAudio server (run under scripts/test-servers.sh)");
        return;
    }
    const QString low = bench::Sox(QStringLiteral("low.wav"), {"-n", "-r", "48000", "-c", "2"}, {"synth", "5", "sine", "300", "vol", "0.5"});
    const QString high = bench::Sox(QStringLiteral("high.wav"), {"-n", "-r", "48000", "-c", "2"}, {"synth", "5", "sine", "1200", "vol", "0.5"});
    const QString song = bench::Sox(QStringLiteral("low-high.wav"), {low, high});
    TAudioSongPlayer player;
    rig.Synth.SetAudioFeed(&player);
    player.SetEngine(engine);
    player.Open(song);
    player.SetKey(key);
    monitor.Settle();
    const double target = 1200 * std::pow(2.0, key / 12.0);
    const double lowTarget = 300 * std::pow(2.0, key / 12.0);
    player.Play();
    std::vector<double> delays;
    for (auto _ : state) {
        for (int run = 0; run < 9; ++run) {
            player.MoveToPosition(500);
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            monitor.Clear();
            const auto moved = Clock::now();
            player.MoveToPosition(6000);
            const auto sounded = monitor.WaitFor(
                moved, [&](const std::vector<float>& samples) { return Power(samples, target) > 4 * Power(samples, lowTarget) && Power(samples, target) > 1; },
                std::chrono::milliseconds(2000));
            if (sounded)
                delays.push_back(Ms(*sounded - moved));
        }
    }
    player.Stop();
    rig.Synth.SetAudioFeed(nullptr);
    Summarise(state, "seek_to_sound", delays);
}
BENCHMARK(Seek)
    ->Args({0, 3})
    ->Args({2, 3})
    ->Args({2, 2})
    ->ArgNames({"key", "engine"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void FourMinutes(benchmark::State& state)
{
    const TAudioApi api = state.range(0) == 0 ? TAudioApi::Jack : TAudioApi::Pulse;
    const TStretchEngine engine = state.range(1) == 3 ? TStretchEngine::Finer : TStretchEngine::Faster;
    const int seconds = qEnvironmentVariableIsSet("KANTIRO_BENCH_SONG_SECONDS") ? qEnvironmentVariableIntValue("KANTIRO_BENCH_SONG_SECONDS") : 240;
    TDeviceRig rig(api);
    if (!rig.Error.isEmpty()) {
        state.SkipWithError("no such server (run under scripts/test-servers.sh)");
        return;
    }
    const QString song = bench::Band(QStringLiteral("band-%1.wav").arg(seconds), seconds);
    TAudioSongPlayer player;
    rig.Synth.SetAudioFeed(&player);
    player.SetEngine(engine);
    player.Open(song);
    const int keys[] = {1, 3, -2, 6, -6, 2, -1, 4, -3, 5, -5, 0};
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const int64_t workerBefore = player.WorkerCpuNs();
        const auto started = Clock::now();
        player.Play();
        size_t change = 0;
        while (player.Playing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto elapsed = Clock::now() - started;
            if (elapsed > std::chrono::seconds(10) * static_cast<int>(change + 1)) {
                player.SetKey(keys[change % std::size(keys)]);
                ++change;
            }
            if (elapsed > std::chrono::seconds(seconds + 30))
                break;
        }
        const double wall = Ms(Clock::now() - started) / 1000;
        state.counters["worker_cpu_percent"] = 100.0 * static_cast<double>(player.WorkerCpuNs() - workerBefore) / 1e9 / wall;
        state.counters["process_cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
        state.counters["missed_frames"] = static_cast<double>(player.TakeUnderruns());
        state.counters["engine_version"] = player.EngineVersion();
        state.counters["seconds"] = wall;
    }
    player.Stop();
    rig.Synth.SetAudioFeed(nullptr);
}
BENCHMARK(FourMinutes)
    ->ArgsProduct({{0, 1}, {3, 2}})
    ->ArgNames({"pulse", "engine"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
