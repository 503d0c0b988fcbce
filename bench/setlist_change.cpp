// "Nächster Titel" in the real window: the next song of the set list, opened beforehand on a
// worker, becomes the open song — list, stage lines and menus — ready to play. Measured per
// song of the corpus (or the demo song without it), on the offscreen platform.
#include "main/main_form.h"
#include "dialogs/messages.h"

#include "document/document.h"
#include "playback/clock.h"
#include "playback/midi/midi_player.h"
#include "playback/midi/recording_midi_output.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

QStringList Songs()
{
    const QDir corpus(QStringLiteral(KANTIRO_SOURCE_DIR "/../shared/corpus"));
    QStringList songs;
    for (const QString& name : corpus.entryList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files, QDir::Name))
        songs.append(corpus.filePath(name));
    if (songs.isEmpty())
        songs.append(QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid"));
    return songs;
}

void BM_NextSongPrepared(benchmark::State& state)
{
    QTemporaryDir dir;
    TSettingsStore store(dir.filePath(QStringLiteral("k.ini")));
    TDocument document;
    LoadSettings(store, document.Settings, QString());
    TSteadyClock clock;
    TRecordingMidiOutput output(clock);
    TMidiPlayer player(output, clock);
    TMainForm form(document, store, player, nullptr);
    form.resize(800, 600);
    form.show();
    form.ToggleStageView();
    const QStringList songs = Songs();
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TPreparedSong prepared;
        do {
            prepared = PrepareSong(songs[next], document.Settings);
            next = (next + 1) % songs.size();
        } while (!prepared.Result.Loaded);
        state.ResumeTiming();
        form.OpenPreparedSong(std::move(prepared));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NextSongPrepared)->Unit(benchmark::kMillisecond);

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
