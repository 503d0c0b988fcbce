// Opening songs with lyrics, and the lyrics work that grows with the text.
#include "common/user_prompt.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "lyrics/text_editing.h"
#include "prompter/zeilo_builder.h"
#include "song/midi_error.h"
#include "song/song_decoding.h"
#include "lyrics/formats/lyrics_text_file.h"
#include "lyrics/stacked_verses.h"
#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/decoder.h"
#include "document/document.h"
#include "song/time/tempo_map.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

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

// Opening a song as the program does (decoding, the lines read and inserted, the prompter data),
// with or without the steps that bring its words into lines first: stacked verses, karaoke
// words, line marks, bare syllables, breath lines.
void OpenSong(const QString& path, bool wordSteps)
{
    TSong song;
    TQuietPrompt prompt;
    const TSettings settings;
    try {
        DecodeAndBuildTimeMap(song, path, settings);
        if (wordSteps)
            PrepareSongWords(song);
        if (song.LyricsArrayElements > 0) {
            try {
                ReadSongLyrics(song, settings);
            } catch (const EMidiError&) {
                song.LyricsArrayElements = 0;
            }
        }
        if (song.LyricsArrayElements > 0) {
            ALyrics& lines = song.LyricsArray;
            lines.resize(static_cast<size_t>(song.LyricsArrayElements));
            lines[0].SongPosition = 108;
            for (TLyrics& line : lines) {
                if (line.SongPosition == -1)
                    line.SongPosition = song.MaxSongPosition - 1;
                if (!line.Text.isEmpty())
                    line.Text = NormalizeApostrophesAndControls(line.Text);
            }
            UpdateLyricsMTC(song);
            InsertLyrics(song, settings);
            if (settings.ZeiloFormat)
                UpdateZeiloeData(song, settings, prompt);
        }
        song.MidiFileLoaded = true;
        CopyLyricsTexts(song);
    } catch (const EMidiError&) {
    }
    benchmark::DoNotOptimize(song.LyricsArrayElements);
    ClearMidiMemory(song);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What the word steps add to opening: each corpus song opened 9 times with them and 9 times
// without, in turns; per song the median of each. Counters: the median song's time with and
// without (ms), the median of the songs' shares and the share of all songs together (percent).
void BM_OpenCorpusWordStepsShare(benchmark::State& state)
{
    static const auto songs = CorpusSongs(false);
    if (songs.empty()) {
        state.SkipWithError("no corpus songs");
        return;
    }
    for (const auto& song : songs)
        OpenSong(song.first, true);  // the spelling dictionaries load on the first bare song
    std::vector<double> with, without, shares;
    for (auto _ : state) {
        with.clear();
        without.clear();
        shares.clear();
        for (const auto& song : songs) {
            std::vector<double> on, off;
            for (int i = 0; i < 9; ++i) {
                for (bool steps : {true, false}) {
                    QElapsedTimer timer;
                    timer.start();
                    OpenSong(song.first, steps);
                    (steps ? on : off).push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                }
            }
            with.push_back(Median(on));
            without.push_back(Median(off));
            shares.push_back(with.back() / without.back() - 1);
        }
    }
    const double allWith = std::accumulate(with.begin(), with.end(), 0.0);
    const double allWithout = std::accumulate(without.begin(), without.end(), 0.0);
    // The song the steps cost most on, in time: where a change of the steps shows first.
    size_t most = 0;
    for (size_t i = 0; i < songs.size(); ++i)
        if (with[i] - without[i] > with[most] - without[most])
            most = i;
    state.SetLabel(QStringLiteral("most: %1 %2 ms / %3 ms")
                       .arg(QFileInfo(songs[most].first).fileName())
                       .arg(with[most], 0, 'f', 3)
                       .arg(without[most], 0, 'f', 3)
                       .toStdString());
    state.counters["songs"] = static_cast<double>(songs.size());
    state.counters["median_song_ms_with"] = Median(with);
    state.counters["median_song_ms_without"] = Median(without);
    state.counters["median_share_pct"] = Median(shares) * 100;
    state.counters["total_share_pct"] = (allWith / allWithout - 1) * 100;
}
BENCHMARK(BM_OpenCorpusWordStepsShare)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// Two verses of n/2 syllables each in tracks of their own on the same notes, as a notation
// program writes them: telling them apart and putting the second back into its track.
void BM_SeparateStackedVerses(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> chunks{test::TTrackBytes().End(0).Chunk()};
    for (int verse = 0; verse < 2; ++verse) {
        test::TTrackBytes track;
        track.Meta(0, 0x03, verse == 0 ? "Strophe 1" : "Strophe 2");
        for (int i = 0; i < n / 2; ++i)
            track.Lyric(i == 0 ? 0 : 80, verse == 0 ? "la" : "lu").Event(0, {0x90 | verse, 60, 90}).Event(400, {0x90 | verse, 60, 0});
        chunks.push_back(track.End(80).Chunk());
    }
    const std::string bytes = test::SmfFile(1, 480, chunks);
    TSong song;
    for (auto _ : state) {
        state.PauseTiming();
        ClearMidiMemory(song);
        DecodeMidiBytes(song, bytes, TSettings());
        CompleteTempoAndMetreLists(song);
        SetTimeZones(song);
        SetTimePositions(song);
        state.ResumeTiming();
        SeparateStackedVerses(song);
        benchmark::DoNotOptimize(song.OtherVerseTracks);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SeparateStackedVerses)->RangeMultiplier(2)->Range(5000, 40000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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

// A format 1 song of bare syllables without marks (a notation program's "Stille Nacht", eight
// times), one note each, a rest after every line: opening it joins the syllables with the
// dictionary and breaks the lines. The first opening of the process loads the dictionary; its
// time is the counter first_open_ms.
QString WriteSong(const QString& path, const std::vector<std::string>& chunks)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const std::string bytes = test::SmfFile(1, 480, chunks);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::vector<std::string> BareSyllableSong()
{
    const std::vector<std::vector<std::string>> lines{{"Stil", "le", "Nacht,", "hei", "li", "ge", "Nacht,"},
                                                      {"al", "les", "schl\xC3\xA4" "ft;", "ein", "sam", "wacht"},
                                                      {"nur", "das", "trau", "te", "hoch", "hei", "li", "ge", "Paar."},
                                                      {"Hol", "der", "Kna", "be", "im", "lo", "cki", "gen", "Haar,"}};
    test::TTrackBytes melody;
    melody.Meta(0, 0x03, "Melody");
    for (int verse = 0; verse < 8; ++verse)
        for (const auto& line : lines)
            for (size_t i = 0; i < line.size(); ++i)
                melody.Lyric(i == 0 ? 480 : 0, line[i]).Event(0, {0x90, 67, 90}).Event(480, {0x80, 67, 0});
    return {test::TTrackBytes().End(0).Chunk(), melody.End(0).Chunk()};
}

void BM_OpenBareSyllables(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteSong(dir.filePath(QStringLiteral("bare.mid")), BareSyllableSong());
    TQuietPrompt prompt;
    static double firstOpen = -1;
    if (firstOpen < 0) {
        QElapsedTimer timer;
        timer.start();
        TDocument document;
        document.Open(path, prompt);
        firstOpen = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    for (auto _ : state) {
        TDocument document;
        benchmark::DoNotOptimize(document.Open(path, prompt));
    }
    state.counters["first_open_ms"] = firstOpen;
}
BENCHMARK(BM_OpenBareSyllables)->Unit(benchmark::kMillisecond);

// The first timing of a five-minute song (600 quarter notes at 120 per minute, a rest after
// every eight) for 75 German lines of eight syllables. The first run of the process loads the
// hyphenation patterns; its time is the counter first_run_ms.
void BM_AutotimeFiveMinutes(benchmark::State& state)
{
    test::TTrackBytes melody;
    melody.Meta(0, 0x03, "Gesang");
    for (int note = 0; note < 600; ++note)
        melody.Event(note % 8 == 0 ? 480 : 0, {0x93, 60 + note % 7, 90}).Event(note % 8 == 7 ? 240 : 480, {0x83, 60 + note % 7, 0});
    QTemporaryDir dir;
    const QString path = WriteSong(dir.filePath(QStringLiteral("song.mid")), {test::TTrackBytes().End(0).Chunk(), melody.End(0).Chunk()});
    TDocument document;
    TQuietPrompt prompt;
    document.Open(path, prompt);
    document.Song.LyricsArray.assign(75, TLyrics());
    for (TLyrics& line : document.Song.LyricsArray)
        line.Text = QStringLiteral("Wir singen leise, was einmal war");
    document.Song.LyricsArrayElements = 75;
    static double firstRun = -1;
    if (firstRun < 0) {
        QElapsedTimer timer;
        timer.start();
        document.ApplyMelodyTiming(std::nullopt, prompt);
        firstRun = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ApplyMelodyTiming(std::nullopt, prompt));
    state.counters["first_run_ms"] = firstRun;
}
BENCHMARK(BM_AutotimeFiveMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
