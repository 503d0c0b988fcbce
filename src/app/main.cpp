// Kantiro 4: assembles the program. One instance per user; the song, the settings, the player
// and the synthesizer are made here and handed to the main window.
#include "main/dialogs.h"
#include "main/instance_manager.h"
#include "main/main_form.h"

#include "band_server.h"
#include "look/styles.h"

#include "document/document.h"
#include "playback/audio/audio_devices.h"
#include "playback/clock.h"
#include "playback/midi/midi_player.h"
#include "playback/input/remote_control.h"
#include "playback/midi/rtmidi_output.h"
#include "playback/audio/audio_song_player.h"
#include "playback/audio/vsti_form.h"
#include "playback/sound_system_start.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "common/ui_language.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// File names as the first instance can open them, whatever its working folder.
QStringList Absolute(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments)
        files.append(QFileInfo::exists(argument) ? QFileInfo(argument).absoluteFilePath() : argument);
    return files;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kantiro 4"));
    QApplication::setOrganizationName(QStringLiteral("Brevon"));
    QApplication::setApplicationVersion(QStringLiteral(KANTIRO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kantiro4"));
    // The language is chosen before anything speaks: the desktop's, unless the options say.
    TSettingsStore store;
    InstallUiLanguage(app, DesktopUiLanguage(ReadStrFromReg(store, kUiLanguageSettingKey, QString())));

    const QStringList arguments = Absolute(QApplication::arguments().mid(1));
    TInstanceManager instance;
    if (instance.HandOver(arguments, 2000))
        return 0;
    instance.Listen();

    ApplyStyle(DefaultStyleName());
    TDocument document;
    // No folder is used yet: the file dialogs then start in the user's music or home folder,
    // not where the program happens to be installed.
    LoadSettings(store, document.Settings, QString());

    SilenceAudioLibraries();
    TSteadyClock clock;
    // The MIDI systems start, and the audio devices are listed, on a worker once the window shows
    // its song: each asks a server that may take its time (JACK, PulseAudio).
    TRtMidiOutput output(TMidiSystemStart::Later);
    TMidiPlayer player(output, clock);
    TVSTiForm vsti(player);
    player.SetSynth(&vsti);
    // Audio songs play on the synthesizer's device; it lets go of them before either ends.
    TAudioSongPlayer audioSongs;
    player.SetAudioSongPlayer(&audioSongs, &vsti);
    const auto detach = qScopeGuard([&] {
        player.Stop();
        player.SetAudioSongPlayer(nullptr, nullptr);
        vsti.SetAudioFeed(nullptr);
    });

    // The MIDI input and the band view's server outlive the window that uses them.
    TRemoteControl remote(clock, TMidiSystemStart::Later);
    TSoundSystemStart systems([&] {
        output.StartSystem();
        remote.Input().StartSystem();
    });
    bandview::TBandServer bandServer;
    TMainForm mainForm(document, store, player, &vsti, arguments);
    mainForm.SetSoundSystemStart(&systems);
    mainForm.SetRemoteControl(&remote);
    // With BandViewActive=1 in the settings the band's pages are served from the start.
    mainForm.SetBandServer(&bandServer);
    const TDialogs dialogs(mainForm);
    QObject::connect(&instance, &TInstanceManager::FilesHandedOver, &mainForm, &TMainForm::OpenHandedOverFiles);
    player.StartDispatcher();
    mainForm.show();
    // A song named at the start opens at once (as from a file manager or the desktop entry).
    const QString song = FirstSongOf(arguments);
    if (!song.isEmpty())
        mainForm.DateiOeffnen(song);
    // The outputs are set up once the window shows the song (see SetSoundSystemStart); the
    // synthesizer then loads behind the progress window.
    // Work kept when the program last ended without saving it is offered back.
    QTimer::singleShot(0, &mainForm, &TMainForm::OfferRecovery);
    return QApplication::exec();
}
