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

using ASongFiles = std::vector<std::pair<QString, qint64>>;

// The corpus files that open; with `withLines`, only those that open with lyric lines.
ASongFiles CorpusSongs(bool withLines)
{
    ASongFiles songs;
    const QDir dir(QStringLiteral(KANTIRO_SHARED_DIR "/corpus"));
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files)) {
        TDocument document;
        TQuietPrompt prompt;
        if (document.Open(info.filePath(), prompt).Loaded && (!withLines || document.Song.LyricsArrayElements > 0))
            songs.emplace_back(info.filePath(), info.size());
    }
    return songs;
}

void OpenAll(benchmark::State& state, const ASongFiles& songs)
{
    if (songs.empty()) {
        state.SkipWithError("no corpus songs");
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

// Songs with and without words, as a user's folder holds them.
void BM_OpenCorpus(benchmark::State& state)
{
    static const auto songs = CorpusSongs(false);
    OpenAll(state, songs);
}
BENCHMARK(BM_OpenCorpus)->Unit(benchmark::kMillisecond);

void BM_OpenSongsWithLyrics(benchmark::State& state)
{
    static const auto songs = CorpusSongs(true);
    OpenAll(state, songs);
}
BENCHMARK(BM_OpenSongsWithLyrics)->Unit(benchmark::kMillisecond);

// The corpus songs that carry words in any layout (lyric events, karaoke text events), a
// fixed list so that the figure compares the same work before and after a change of the opener.
void BM_OpenSongsWithWords(benchmark::State& state)
{
    static const auto songs = [] {
        ASongFiles list;
        for (const char* name : {"dmp_Negra_Sombra.kar", "dmp_Schubert_Standchen.mid", "dmp_haendel_hallelujah.mid",
                                 "dmp_lindaamiga.mid", "dmp_mozart_aveverum.mid", "dmp_mozart_diesirae.mid",
                                 "dmp_mozart_konigdernacht.mid", "dmp_schubert_avemaria.mid", "dmp_twinkle.kar",
                                 "jazz_test-karaoke-kar.mid", "nfro_MIDIOkFormat1-lyrics.mid"}) {
            const QFileInfo info(QStringLiteral(KANTIRO_SHARED_DIR "/corpus/") + QString::fromLatin1(name));
            if (info.exists())
                list.emplace_back(info.filePath(), info.size());
        }
        return list;
    }();
    OpenAll(state, songs);
}
BENCHMARK(BM_OpenSongsWithWords)->Unit(benchmark::kMillisecond);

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
