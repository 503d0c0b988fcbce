// One step of the display timer while a song with 2,000 lyric lines plays: position, measure,
// tempo and the current line, with the list scrolled to it. Runs on the offscreen platform.
#include "main/main_form.h"
#include "dialogs/messages.h"

#include "document/document.h"
#include "playback/clock.h"
#include "playback/midi/midi_player.h"
#include "playback/midi/recording_midi_output.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/midi_builder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// 2,000 lines, one every beat at 120 quarter notes per minute: a new line every 500 ms.
QString LongSong(const QTemporaryDir& dir)
{
    kantiro::test::TTrackBytes track;
    for (int i = 0; i < 2000; ++i)
        track.Lyric(i == 0 ? 0 : 480, "Zeile " + std::to_string(i) + "\r");
    track.Event(0, {0x90, 60, 100}).Event(480, {0x80, 60, 0});
    const std::string bytes = kantiro::test::SmfFile(0, 480, {track.End(0).Chunk()});
    const QString path = dir.filePath(QStringLiteral("lang.mid"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

void BM_DisplayStep(benchmark::State& state)
{
    QTemporaryDir dir;
    TSettingsStore store(dir.filePath(QStringLiteral("k.ini")));
    TDocument document;
    LoadSettings(store, document.Settings, dir.path() + u'/');
    TSteadyClock clock;
    TRecordingMidiOutput output(clock);
    TMidiPlayer player(output, clock);
    TMainForm form(document, store, player, nullptr);
    form.resize(800, 600);
    form.show();
    form.DateiOeffnen(LongSong(dir));
    if (document.Song.LyricsArrayElements != 2000)
        state.SkipWithError("song without its 2,000 lines");
    int32_t time = 0;
    for (auto _ : state) {
        // Each step moves on by 250 ms: every second step makes another line current.
        time = (time + 250) % player.SongLength();
        player.TimePosition = time;
        form.DisplayTimerTimer();
    }
}
BENCHMARK(BM_DisplayStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TMessages::Script();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
