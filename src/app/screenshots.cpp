// Renders the pictures of the user manual from the real windows, so that they stay current:
//   kantiro-screenshots FOLDER
// Runs without a display (Qt's offscreen platform); the song plays to a recording output.
#include "main/dialogs.h"
#include "dialogs/edit_tempo_form.h"
#include "dialogs/edit_transpose_form.h"
#include "dialogs/lyrics_offset_form.h"
#include "main/main_form.h"
#include "dialogs/messages.h"
#include "dialogs/multi_file_form.h"
#include "options/options_form.h"
#include "look/styles.h"

#include "document/document.h"
#include "playback/clock.h"
#include "playback/midi/midi_player.h"
#include "playback/midi/recording_midi_output.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool Save(QWidget& window, const QString& folder, const QString& name)
{
    Wait(200);
    const bool saved = window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    std::printf("%s %s\n", saved ? "geschrieben:" : "FEHLER:", qPrintable(name));
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: kantiro-screenshots ORDNER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TMessages::Script();
    ApplyStyle(DefaultStyleName());

    QTemporaryDir settingsDir;
    TSettingsStore store(settingsDir.filePath(QStringLiteral("Kantiro 4.ini")));
    TDocument document;
    LoadSettings(store, document.Settings, settingsDir.path() + u'/');
    document.Settings.FontSize = 14;
    TSteadyClock clock;
    TRecordingMidiOutput output(clock, {QStringLiteral("Midi Through Port-0")});
    TMidiPlayer player(output, clock);
    TMainForm form(document, store, player, nullptr);
    const TDialogs dialogs(form);
    form.resize(760, 520);
    form.show();
    form.SetupOutputs();
    player.StartDispatcher();
    form.DateiOeffnen(QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid"));

    bool ok = Save(form, folder, QStringLiteral("hauptfenster"));
    form.Btn_PlayClick();
    Wait(7800);
    ok &= Save(form, folder, QStringLiteral("wiedergabe"));
    form.Btn_StopClick();
    form.Btn_StopClick();
    form.findChild<QAction*>(QStringLiteral("MainMenu_TextEditWithMTC"))->trigger();
    ok &= Save(form, folder, QStringLiteral("bearbeiten-mit-mtc"));
    form.findChild<QAction*>(QStringLiteral("MainMenu_TextEditCancel"))->trigger();

    // The dialogs, each with values a musician would set.
    const auto menu = [&](const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    menu("MainMenu_EditTempo");
    dialogs.EditTempoForm->findChild<QSpinBox*>(QStringLiteral("Tempo_UpDown"))->setValue(8);
    ok &= Save(*dialogs.EditTempoForm, folder, QStringLiteral("tempo"));
    dialogs.EditTempoForm->Btn_CancelClick();

    form.LoadTextFile(QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen-akkorde.txt"));
    menu("MainMenu_EditTranspose");
    dialogs.EditTransposeForm->findChild<QSpinBox*>(QStringLiteral("Transpose_UpDown"))->setValue(2);
    ok &= Save(*dialogs.EditTransposeForm, folder, QStringLiteral("transponierung"));
    ok &= Save(form, folder, QStringLiteral("transponiert"));
    dialogs.EditTransposeForm->Btn_CancelClick();

    menu("MainMenu_TextOffset");
    dialogs.LyricsOffsetForm->findChild<QSlider*>(QStringLiteral("OffsetSlider"))->setValue(250);
    ok &= Save(*dialogs.LyricsOffsetForm, folder, QStringLiteral("lyrics-versatz"));
    dialogs.LyricsOffsetForm->Btn_CloseClick();

    menu("MainMenu_Options");
    ok &= Save(*dialogs.OptionsForm, folder, QStringLiteral("einstellungen-allgemein"));
    auto* pages = dialogs.OptionsForm->findChild<QTabWidget*>(QStringLiteral("OptionsPages"));
    pages->setCurrentIndex(1);
    ok &= Save(*dialogs.OptionsForm, folder, QStringLiteral("einstellungen-stichwoerter"));
    dialogs.OptionsForm->findChild<QCheckBox*>(QStringLiteral("CB_ZeiloFormat"))->click();
    pages->setCurrentIndex(2);
    ok &= Save(*dialogs.OptionsForm, folder, QStringLiteral("einstellungen-zeiloe"));
    dialogs.OptionsForm->Btn_CancelClick();

    menu("MainMenu_DateiMultiFile");
    dialogs.MultiFileForm->findChild<QLineEdit*>(QStringLiteral("E_Hauptverzeichniss"))->setText(QStringLiteral("/home/musik/Lieder"));
    ok &= Save(*dialogs.MultiFileForm, folder, QStringLiteral("stapel"));
    dialogs.MultiFileForm->Btn_CloseClick();
    return ok ? 0 : 1;
}
