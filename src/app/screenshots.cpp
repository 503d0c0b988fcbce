// Renders the pictures of the user manual from the real windows, so that they stay current:
//   kantiro-screenshots FOLDER [de|en]
// in German (the default) or English; the pictures have the same names in both languages.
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
#include "common/ui_language.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// Runs the event loop in slices of at most 10 ms until the time is up, so timers, the player's
// dispatcher and repaints keep going while the script waits; a plain sleep would leave the windows
// unpainted and the song unplayed.
void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Waits 200 ms so the window has painted, grabs it and writes FOLDER/name.png; prints the outcome
// and returns whether the file was written, which main folds into its exit code with &=.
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
    // Set before QApplication is made, which chooses its platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("de");
    // One or two arguments, the second only "de" or "en"; for example "kantiro-screenshots out fr"
    // prints the usage and ends with 2.
    if (argc < 2 || argc > 3 || (language != QLatin1String("de") && language != QLatin1String("en"))) {
        std::fprintf(stderr, "Aufruf: kantiro-screenshots ORDNER [de|en]\n");
        return 2;
    }
    // The windows speak the language as the program's do, with Qt's own texts.
    InstallUiLanguage(app, ChooseUiLanguage(language, {}));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TMessages::Script();
    ApplyStyle(DefaultStyleName());

    // The settings come from an empty temporary folder, so the pictures do not depend on the
    // user's own settings; the folder and the sidecar written into it go away when main returns.
    QTemporaryDir settingsDir;
    TSettingsStore store(settingsDir.filePath(QStringLiteral("Kantiro 4.ini")));
    TDocument document;
    LoadSettings(store, document.Settings, settingsDir.path() + u'/');
    // A fixed font size, so the pictures look the same whatever the loaded settings held.
    document.Settings.FontSize = 14;
    TSteadyClock clock;
    // Played notes go to a recording output rather than a device, so the script needs no sound
    // hardware.
    TRecordingMidiOutput output(clock, {QStringLiteral("Midi Through Port-0")});
    TMidiPlayer player(output, clock);
    TMainForm form(document, store, player, nullptr);
    const TDialogs dialogs(form);
    form.resize(760, 520);
    form.show();
    // The outputs are set up here at once, not later through a sound system start as the program
    // does.
    form.SetupOutputs();
    player.StartDispatcher();
    form.DateiOeffnen(QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid"));

    bool ok = Save(form, folder, QStringLiteral("hauptfenster"));
    form.Btn_PlayClick();
    // Playback runs 7.8 s so the picture shows the song under way.
    Wait(7800);
    ok &= Save(form, folder, QStringLiteral("wiedergabe"));
    form.Btn_StopClick();
    form.Btn_StopClick();
    // The action and widget names must match the objectNames in the windows; findChild gives null
    // for an unknown name.
    form.findChild<QAction*>(QStringLiteral("MainMenu_TextEditWithMTC"))->trigger();
    ok &= Save(form, folder, QStringLiteral("bearbeiten-mit-mtc"));
    // Editing is cancelled so the dialogs that follow start from the unedited song.
    form.findChild<QAction*>(QStringLiteral("MainMenu_TextEditCancel"))->trigger();

    // The dialogs, each with values a musician would set.
    const auto menu = [&](const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    menu("MainMenu_EditTempo");
    dialogs.EditTempoForm->findChild<QSpinBox*>(QStringLiteral("Tempo_UpDown"))->setValue(8);
    ok &= Save(*dialogs.EditTempoForm, folder, QStringLiteral("tempo"));
    // Cancel drops the tempo value set only for the picture.
    dialogs.EditTempoForm->Btn_CancelClick();

    // A chords text is loaded first, so the main window has chords to show in the "transponiert"
    // picture taken while the dialog holds 2.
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
    // The box is clicked before the third page is shown, so its picture has it changed; Cancel
    // then drops the change.
    dialogs.OptionsForm->findChild<QCheckBox*>(QStringLiteral("CB_ZeiloFormat"))->click();
    pages->setCurrentIndex(2);
    ok &= Save(*dialogs.OptionsForm, folder, QStringLiteral("einstellungen-zeiloe"));
    dialogs.OptionsForm->Btn_CancelClick();

    // An audio playback with its sidecar: a click track made by sox, the demo's words timed.
    const QString click = settingsDir.filePath(QStringLiteral("klick.wav"));
    const QString playback = settingsDir.filePath(QStringLiteral("Alle meine Entchen (Playback).mp3"));
    // The first sox run makes one 0.5 s click at 44100 Hz in stereo (0.04 s of 880 Hz sine plus
    // 0.46 s of silence); the second plays it 59 more times, 60 clicks or 30 s, into the mp3.
    if (QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                                                  QStringLiteral("2"), click, QStringLiteral("synth"), QStringLiteral("0.04"),
                                                  QStringLiteral("sine"), QStringLiteral("880"), QStringLiteral("pad"),
                                                  QStringLiteral("0"), QStringLiteral("0.46")}) == 0 &&
        QProcess::execute(QStringLiteral("sox"), {click, playback, QStringLiteral("repeat"), QStringLiteral("59")}) == 0) {
        // The sidecar has the playback's name with .lrc, so it opens along with the audio file;
        // its stamped lines alternate words and chord lines.
        QFile sidecar(settingsDir.filePath(QStringLiteral("Alle meine Entchen (Playback).lrc")));
        sidecar.open(QIODevice::WriteOnly);
        sidecar.write("[ti:Alle meine Entchen]\n[ar:Kinderlied]\n[00:01.00]Alle meine Entchen\n[00:03.00]C           G\n"
                      "[00:04.00]schwimmen auf dem See,\n[00:07.00]G7          C\n[00:08.00]schwimmen auf dem See.\n"
                      "[00:11.00]F           C\n[00:12.00]K\xc3\xb6pfchen in das Wasser,\n[00:15.00]G7          C\n"
                      "[00:16.00]Schw\xc3\xa4nzchen in die H\xc3\xb6h'.\n");
        sidecar.close();
        form.DateiOeffnen(playback);
        Wait(1500);  // its beats are found behind the lines
        ok &= Save(form, folder, QStringLiteral("audiodatei"));
    } else {
        std::fprintf(stderr, "sox fehlt: kein Bild einer Audiodatei\n");
        // Without sox the other pictures are still written, but the run ends with 1.
        ok = false;
    }

    menu("MainMenu_DateiMultiFile");
    dialogs.MultiFileForm->findChild<QLineEdit*>(QStringLiteral("E_Hauptverzeichniss"))->setText(QStringLiteral("/home/musik/Lieder"));
    ok &= Save(*dialogs.MultiFileForm, folder, QStringLiteral("stapel"));
    dialogs.MultiFileForm->Btn_CloseClick();
    // 0 only when every picture was written and the audio picture could be made.
    return ok ? 0 : 1;
}
