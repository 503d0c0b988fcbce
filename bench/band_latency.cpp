// The band view: how long a line change takes from the owner's Publish to every page on
// loopback (pages in a thread of their own, like phones beside the program), with 1 and with
// 50 pages. The state is the real message of a song with chords and headings.
#include "band_clients.h"

#include "band_server.h"
#include "lyrics/lyrics_song_support.h"
#include "stage/band_state.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

using namespace kantiro;
using namespace kantiro::bench;

namespace {

// The same key is given to the server and to every page.
const QByteArray kKey = "00112233445566778899aabbccddeeff";

// Sorts a copy and returns the element at floor(q × (n − 1)), with no interpolation: for 300
// values q = 0.99 gives index 296 and q = 1.0 the largest; an empty list gives 0.
double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

// Runs this thread's event loop, where the server was created, for up to 1 ms at a time with 50 µs
// sleeps until done() holds; there is no timeout.
template <typename Done>
void Spin(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(50);
    }
}

void BM_LineChangeToPages(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    TSong song;
    test::MakeSongWithLines(song, {{108, "Alle meine Entchen"}, {1900, "Strophe:"}, {1916, "G       D7"},
                                   {1920, "Alle meine Entchen schwimmen auf dem See"}, {3840, "C       G"},
                                   {3844, "Köpfchen in das Wasser, Schwänzchen in die Höh'"}},
                            20000);
    TBandView view;
    view.Lines = BuildStageLines(song, TSettings());
    view.LengthMs = song.SongLength;
    view.Playing = true;

    bandview::TBandServer server;
    server.SetKey(QString::fromLatin1(kKey));
    if (!server.Start(QStringLiteral("127.0.0.1"), 0).isEmpty()) {
        state.SkipWithError("kein Port frei");
        return;
    }
    TBandClients clients(server.Port(), kKey, pages);
    // Waits for every page's stream before timing starts, so connecting never counts in a sample.
    Spin([&] { return clients.Connected() == pages; });

    std::vector<double> everyPage, slowestPage;
    int number = 0;
    for (auto _ : state) {
        ++number;
        // The running number goes in the title, so ArrivalsOf(number) finds arrivals of this state
        // only.
        view.Title = QString::number(number);
        // Odd numbers place the song at 2500 ms and even ones at 5000 ms, so each message carries
        // a different current line.
        view.At = StagePositionAt(song, view.Lines, number % 2 ? 2500 : 5000, 0);  // the line changes each time
        const QByteArray message = BandStateMessage(view);
        // Taken just before Publish, so building the message is not counted.
        const int64_t sent = SteadyNs();
        server.Publish(message);
        std::vector<int64_t> arrived;
        Spin([&] { return (arrived = clients.ArrivalsOf(number)).size() == static_cast<size_t>(pages); });
        // The latest page's delay is the time until every page has the state; everyPage.back() is
        // the delay just added.
        double slowest = 0;
        for (const int64_t at : arrived) {
            everyPage.push_back(static_cast<double>(at - sent) / 1e6);
            slowest = std::max(slowest, everyPage.back());
        }
        slowestPage.push_back(slowest);
    }
    state.counters["pages"] = pages;
    state.counters["median_ms"] = Quantile(everyPage, 0.5);
    state.counters["p99_ms"] = Quantile(everyPage, 0.99);
    state.counters["all_pages_median_ms"] = Quantile(slowestPage, 0.5);
    state.counters["all_pages_max_ms"] = Quantile(slowestPage, 1.0);
    // Size of the last state built.
    state.counters["bytes"] = static_cast<double>(BandStateMessage(view).size());
}

}  // namespace

BENCHMARK(BM_LineChangeToPages)->Arg(1)->Arg(50)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Created before any benchmark runs, since the server and Spin's processEvents need it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
