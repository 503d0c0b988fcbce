// Lateness of the real dispatcher thread: how long after its due time each event leaves,
// measured on the monotonic clock over a dense song of 30 s, once with the machine idle and
// once with every core kept busy by this program.
#include "clock.h"
#include "midi_player.h"
#include "recording_midi_output.h"

#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace kantiro;

namespace {

// Four tracks, each with a note-on or note-off every 7..13 ms, for `seconds`.
std::string DenseSong(int seconds)
{
    std::vector<std::string> chunks;
    test::TTrackBytes conductor;
    chunks.push_back(conductor.End(0).Chunk());
    for (int track = 0; track < 4; ++track) {
        test::TTrackBytes music;
        const uint32_t step = 7 + 2 * static_cast<uint32_t>(track);
        for (uint32_t t = 0; t < static_cast<uint32_t>(seconds) * 1000; t += 2 * step)
            music.Event(step, {0x90 + track, 60, 100}).Event(step, {0x90 + track, 60, 0});
        chunks.push_back(music.End(0).Chunk());
    }
    return test::SmfFile(1, 500, chunks);  // one tick per millisecond
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

void PlayDenseSong(benchmark::State& state, bool loaded)
{
    const int seconds = static_cast<int>(state.range(0));
    TSong song;
    test::DecodeWithTimeMap(song, DenseSong(seconds));
    song.MidiFileLoaded = true;
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    if (loaded) {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            load.emplace_back([&stop] {
                volatile uint64_t sink = 0;
                while (!stop.load(std::memory_order_relaxed))
                    sink = sink * 6364136223846793005ull + 1;
            });
        }
    }
    std::vector<double> lateness;
    bool realTime = false;
    for (auto _ : state) {
        TSteadyClock clock;
        TRecordingMidiOutput output(clock, {QStringLiteral("Aufnahme")}, 1 << 20, 1 << 22);
        TMidiPlayer player(output, clock);
        TSettings settings;
        player.FormCreate(settings);
        player.SelectOutputByName(QString());
        for (TMyTrack& track : song.MidiTrack)
            track.TrkPlayEvent = track.TrkFirstEvent;
        player.SetSong(&song);
        player.SetCollectLateness(true);
        player.StartDispatcher();
        player.Play();
        while (player.TimePosition < song.SongLength + 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        player.Stop();
        realTime = player.DispatcherRealTime();
        const auto summary = player.Lateness().Summary();
        state.counters["own_median_ms"] = summary.MedianMs;
        state.counters["own_p99_ms"] = summary.P99Ms;

        // Match the sent messages with the song's events in send order: track by track within
        // each millisecond, as the passes send them.
        std::vector<int32_t> due;
        for (int32_t ms = 0; ms <= song.SongLength; ++ms) {
            for (const TMyTrack& track : song.MidiTrack) {
                for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent) {
                    if (e->TimePosition == ms && e->Command < 0xF0)
                        due.push_back(ms);
                }
            }
        }
        const std::vector<TSentMessage> sent = output.Messages();
        const int64_t startNs = player.StartTime * 1'000'000;
        for (size_t i = 0; i < std::min(due.size(), sent.size()); ++i)
            lateness.push_back(static_cast<double>(sent[i].SteadyNs - startNs - int64_t{due[i]} * 1'000'000) / 1e6);
    }
    stop = true;
    for (std::thread& thread : load)
        thread.join();
    state.counters["events"] = static_cast<double>(lateness.size());
    state.counters["median_ms"] = Quantile(lateness, 0.5);
    state.counters["p99_ms"] = Quantile(lateness, 0.99);
    state.counters["max_ms"] = Quantile(lateness, 1.0);
    state.counters["realtime"] = realTime ? 1 : 0;
}

void BM_DispatchLatenessIdle(benchmark::State& state)
{
    PlayDenseSong(state, false);
}
void BM_DispatchLatenessLoaded(benchmark::State& state)
{
    PlayDenseSong(state, true);
}

}  // namespace

BENCHMARK(BM_DispatchLatenessIdle)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DispatchLatenessLoaded)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
