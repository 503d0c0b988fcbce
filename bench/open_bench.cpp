// Opening songs with lyrics, and the lyrics work that grows with the text.
#include "common/user_prompt.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/lyrics_text_file.h"
#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/decoder.h"
#include "document/document.h"
#include "song/tempo_map.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kantiro;

namespace {

class TQuietPrompt : public IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

// Corpus songs that hold lyric events.
std::vector<std::pair<QString, qint64>> SongsWithLyrics()
{
    std::vector<std::pair<QString, qint64>> songs;
    const QDir dir(QStringLiteral(KANTIRO_SHARED_DIR "/corpus"));
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files)) {
        TDocument document;
        TQuietPrompt prompt;
        if (document.Open(info.filePath(), prompt).Loaded && document.Song.LyricsArrayElements > 0)
            songs.emplace_back(info.filePath(), info.size());
    }
    return songs;
}

void BM_OpenSongsWithLyrics(benchmark::State& state)
{
    static const auto songs = SongsWithLyrics();
    if (songs.empty()) {
        state.SkipWithError("no corpus songs with lyrics");
        return;
    }
    TQuietPrompt prompt;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const auto& [path, size] : songs) {
            TDocument document;
            benchmark::DoNotOptimize(document.Open(path, prompt));
            bytes += size;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(songs.size()));
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OpenSongsWithLyrics)->Unit(benchmark::kMillisecond);

// A song long enough for n lines, 480 ticks apart.
void MakeLongSong(TSong& song, int lines)
{
    const uint32_t end = static_cast<uint32_t>(lines + 10) * 480;
    DecodeMidiBytes(song, test::SmfFile(0, 480, {test::TTrackBytes().Event(0, {0x90, 60, 1}).End(end).Chunk()}), TSettings());
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    SetTimePositions(song);
    song.MidiFileLoaded = true;
}

QString LineText(int i)
{
    return i % 2 ? QStringLiteral("Am      G        C      F  %1").arg(i)
                 : QStringLiteral("Wir singen leis', was einmal war, Zeile %1").arg(i);
}

void BM_InsertLyrics(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TSong song;
    MakeLongSong(song, n);
    song.LyricsArray.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        song.LyricsArray[static_cast<size_t>(i)].SongPosition = 108 + i * 480;
        song.LyricsArray[static_cast<size_t>(i)].Text = LineText(i);
    }
    song.LyricsArrayElements = n;
    const TSettings settings;
    for (auto _ : state)
        InsertLyrics(song, settings);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InsertLyrics)->RangeMultiplier(2)->Range(500, 4000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_TextImport(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lied.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < n; ++i)
        file.write((LineText(i) + QStringLiteral("\t\r\n")).toLatin1());
    file.close();
    TDocument document;
    MakeLongSong(document.Song, n);
    TQuietPrompt prompt;
    for (auto _ : state)
        benchmark::DoNotOptimize(document.LoadTextFile(path, prompt));
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TextImport)->RangeMultiplier(2)->Range(500, 4000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
