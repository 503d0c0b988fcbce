// Lateness of the real dispatcher thread: how long after its due time each event leaves,
// measured on the monotonic clock over a dense song of 30 s, once with the machine idle, once
// with every core kept busy by this program, and once with the band view serving 50 pages
// from this (the owner's) thread: its display timer publishes a state every 10 ms, a new one
// every 50 ms, while the pages read on a thread of their own.
#include "band_clients.h"

#include "band_server.h"
#include "clock.h"
#include "midi/midi_player.h"
#include "midi/recording_midi_output.h"

#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/song_test_support.h"
#include "stage/band_state.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

// The owner's thread while the song plays: idle, or serving the band view to `pages` pages.
class TOwnerThread {
public:
    explicit TOwnerThread(int pages)
    {
        if (pages <= 0)
            return;
        server_ = std::make_unique<bandview::TBandServer>();
        server_->SetKey(QStringLiteral("00112233445566778899aabbccddeeff"));
        server_->Start(QStringLiteral("127.0.0.1"), 0);
        clients_ = std::make_unique<bench::TBandClients>(server_->Port(), "00112233445566778899aabbccddeeff", pages);
        while (clients_->Connected() < pages)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view_.Lines = {TStageLine{0, -1, QStringLiteral("Alle meine Entchen schwimmen auf dem See"),
                                  QStringLiteral("G       D7      G"), QStringLiteral("Strophe:"), true, 0, 0}};
        view_.At.Current = 0;
        view_.LengthMs = 30000;
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            view_.Title = QString::number(++ticks_ / 5);
            server_->Publish(BandStateMessage(view_));
        });
        timer_.start(10);
    }
    bool Serving() const { return server_ != nullptr; }
    int Streams() const { return server_ ? server_->StreamCount() : 0; }
    // Waits `ms` on the event loop (serving) or asleep.
    void Wait(int ms)
    {
        if (!server_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    std::unique_ptr<bandview::TBandServer> server_;
    std::unique_ptr<bench::TBandClients> clients_;
    TBandView view_;
    QTimer timer_;
    int ticks_ = 0;
};

void PlayDenseSong(benchmark::State& state, bool loaded, int pages = 0)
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
    TOwnerThread owner(pages);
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
            owner.Wait(20);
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
    if (owner.Serving())
        state.counters["pages"] = owner.Streams();
}

void BM_DispatchLatenessIdle(benchmark::State& state)
{
    PlayDenseSong(state, false);
}
void BM_DispatchLatenessLoaded(benchmark::State& state)
{
    PlayDenseSong(state, true);
}
void BM_DispatchLatenessBandView(benchmark::State& state)
{
    PlayDenseSong(state, false, 50);
}

}  // namespace

BENCHMARK(BM_DispatchLatenessIdle)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DispatchLatenessLoaded)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DispatchLatenessBandView)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the band view's server and pages need an event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
