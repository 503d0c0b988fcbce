// Rebuilding the prompter data, the step that follows every change of the lyrics or their timing.
// Run with --benchmark_filter=BM_BuildZeiloData; the fitted complexity and the time per line show
// whether the rebuild stays linear in the number of lines up to the 9,999 the device can address.

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "common/user_prompt.h"
#include "prompter/zeilo_builder.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace kantiro;

namespace {

class TSilentPrompt : public IUserPrompt {
public:
    void ShowMessage(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool AskYesNo(const QString&) override { return false; }
};

constexpr int32_t kLineSpacing = 480;  // one line per quarter note
constexpr int32_t kFirstLine = 1920;

// A song with a melody note per line in one track, a bass note per line in a second, and a
// lyric line per quarter note, long enough for the whole download to fit before its end.
void MakeSong(TSong& song, int lines)
{
    test::TTrackBytes melody;
    test::TTrackBytes bass;
    melody.Meta(0, 0x51, std::string("\x07\xA1\x20", 3));
    melody.Event(static_cast<uint32_t>(kFirstLine), {0x90, 64, 90});
    bass.Event(static_cast<uint32_t>(kFirstLine), {0x91, 40, 90});
    for (int i = 0; i < lines; ++i) {
        melody.Event(kLineSpacing - 10, {0x80, 64, 0}).Event(10, {0x90, 64 + i % 5, 90});
        bass.Event(kLineSpacing - 10, {0x81, 40, 0}).Event(10, {0x91, 40 + i % 3, 90});
    }
    melody.Event(kLineSpacing, {0x80, 64, 0}).End();
    bass.Event(kLineSpacing, {0x81, 40, 0}).End();
    test::DecodeWithTimeMap(song, test::SmfFile(1, 480, {melody.Chunk(), bass.Chunk()}));
    song.MidiFileLoaded = true;
    song.LyricsArray.resize(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        TLyrics& line = song.LyricsArray[static_cast<size_t>(i)];
        line.SongPosition = kFirstLine + i * kLineSpacing;
        line.Text = i % 4 == 3 ? QStringLiteral("Am   F    C    G")
                               : QStringLiteral("Zeile %1: Grüße aus dem Süden").arg(i);
    }
    song.LyricsArrayElements = lines;
}

void BM_BuildZeiloData(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TSong song;
    MakeSong(song, lines);
    TSettings settings;
    TSilentPrompt prompt;
    for (auto _ : state)
        kantiro::BuildZeiloData(song, settings, prompt);
    const int prompterEvents = static_cast<int>(test::EventsOf(song.PrompterTrack()).size());
    state.SetComplexityN(lines);
    state.counters["prompter_events"] = prompterEvents;
    state.counters["per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_event"] =
        benchmark::Counter(prompterEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BuildZeiloData)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(9999)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
