#pragma once

#include "dialogs/file_dialogs.h"
#include "main/main_form.h"
#include "dialogs/messages.h"

#include "document/document.h"
#include "playback/clock.h"
#include "playback/midi/midi_player.h"
#include "playback/midi/recording_midi_output.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/midi_builder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kantiro::gui::test {

// A clock the test moves by hand.
class TManualClock final : public IClock {
public:
    int64_t NowMs() const override { return now_; }
    void Advance(int64_t ms) { now_ += ms; }

private:
    int64_t now_ = 1000;
};

// The main window with its settings in a temporary file, a recording MIDI output, a clock the
// test moves and no synthesizer. The player's dispatcher does not run: Step() runs its passes.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessages::Script();
        TFileDialogs::Script({});
        Store = std::make_unique<TSettingsStore>(Dir.filePath(QStringLiteral("Kantiro 4.ini")));
        LoadSettings(*Store, Document.Settings, Dir.path() + u'/');
    }

    void TearDown() override
    {
        if (Form)
            Form->Player().Stop();
    }

    // The window as it starts, with the given command-line arguments.
    TMainForm& Start(const QStringList& arguments = {})
    {
        Form = std::make_unique<TMainForm>(Document, *Store, Player, nullptr, arguments);
        Form->resize(700, 500);
        Form->show();
        Form->SetupOutputs();
        return *Form;
    }

    // Lets the song play `ms` milliseconds: the clock moves and the dispatcher passes run.
    void Step(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            Clock.Advance(1);
            Player.PlayerTimerTimer();
        }
    }

    QString WriteFile(const QString& name, const std::string& bytes)
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // A song of `bars` 4/4 bars at 120 per minute whose lyric lines start every bar.
    QString SongWithLines(const QString& name, const QStringList& lines, int bars = 16)
    {
        kantiro::test::TTrackBytes track;
        uint32_t delta = 0;
        for (const QString& line : lines) {
            track.Lyric(delta, line.toStdString() + "\r");
            delta = 1920;
        }
        track.Event(0, {0x90, 60, 100}).Event(1920u * static_cast<uint32_t>(bars - static_cast<int>(lines.size()) + 1), {0x80, 60, 0});
        return WriteFile(name, kantiro::test::SmfFile(0, 480, {track.End(0).Chunk()}));
    }

    // Lets the event loop run until `done` holds or `ms` have passed; whether it holds.
    static bool WaitUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    template <typename T>
    T* Find(const char* name)
    {
        return Form->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* Action(const char* name) { return Find<QAction>(name); }

    QTemporaryDir Dir;
    std::unique_ptr<TSettingsStore> Store;
    TDocument Document;
    TManualClock Clock;
    TRecordingMidiOutput Output{Clock, {QStringLiteral("Aufnahme"), QStringLiteral("Zweiter Port")}};
    TMidiPlayer Player{Output, Clock};
    std::unique_ptr<TMainForm> Form;
};

}  // namespace kantiro::gui::test
