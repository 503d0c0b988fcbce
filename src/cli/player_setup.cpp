/*
 * Shared setup steps for the commands that play a song. It provides an interrupt counter, a
 * range-checked number option, and preparation of the synthesizer, an audio song, a MIDI output
 * port or a MIDI input. Every failure leaves by throwing TCliExit with kExitUsage for bad
 * arguments or kExitPlayback for missing devices or files. The synthesizer and audio-song setups
 * both begin with FormCreate and stop when it lists no audio output device. The synthesizer path
 * then opens audio and loads a SoundFont before routing the player to it. The audio-song path
 * instead hands the song player and settings to the player and asks it to take up the song.
 */
#include "player_setup.h"

#include "cli_session.h"
#include "command_runner.h"

#include "midi/midi_player.h"
#include "synth/soundfont.h"
#include "audio/vsti_form.h"

#include <csignal>

#include <QCoreApplication>

namespace kantiro::cli {

// Raised by one for each SIGINT or SIGTERM once CatchInterrupts has installed the handler. Nothing
// in this file reads or resets it. It is atomic because the increment happens inside a signal
// handler while ordinary code may read it.
std::atomic<int> interrupts{0};

namespace {
// Does nothing but the atomic increment, so a signal only leaves a count behind and does not stop
// the process by itself.
void OnInterrupt(int)
{
    interrupts.fetch_add(1);
}
}  // namespace

// Replaces the default action of both signals, which ends the process, with counting. After this
// call, Ctrl+C has no effect unless something reads interrupts.
void CatchInterrupts()
{
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

// The fallback is returned as given and is not checked against min and max. A present value must
// parse as an int and lie in the inclusive range. With min 1 and max 10, "--x 10" gives 10, while
// "--x 11" or "--x abc" (toInt sets ok to false) throws kExitUsage.
int NumberOption(const TArguments& args, const QString& option, int fallback, int min, int max)
{
    if (!args.Has(option))
        return fallback;
    bool ok = false;
    const int value = args.Value(option).toInt(&ok);
    if (!ok || value < min || value > max)
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("PlayerSetup", "%1 erwartet eine Zahl von %2 bis %3.").arg(option).arg(min).arg(max)};
    return value;
}

// Empties two separate queues of the player, the general player messages first and then the
// audio-song texts. A player message whose text comes out empty is dropped; audio-song texts are
// printed as they are.
void PrintPlayerMessages(TMidiPlayer& player)
{
    player.DrainMessages([](const TPlayerMessage& message) {
        const QString text = PlayerMessageText(message);
        if (!text.isEmpty())
            PrintErr(text + u'\n');
    });
    player.DrainAudioSongMessages([](const QString& text) { PrintErr(text + u'\n'); });
}

// The steps run in a fixed order. FormCreate fills AudioOutDeviceList, then SetupAudio opens the
// device, then the SoundFont found from the stored path is loaded. Any non-empty error text aborts
// with kExitPlayback. The player is switched to the synthesizer's output only after all three have
// succeeded.
void SetUpSynthesizer(TVSTiForm& synth, TMidiPlayer& player, TSettings& settings)
{
    synth.FormCreate(settings);
    if (synth.AudioOutDeviceList.empty())
        throw TCliExit{kExitPlayback, QCoreApplication::translate("PlayerSetup", "Es wurde kein Audiogerät gefunden.")};
    const QString audioError = synth.SetupAudio();
    if (!audioError.isEmpty())
        throw TCliExit{kExitPlayback, audioError};
    const QString loadError = synth.LoadSoundFont(FindSoundFont(settings.SoundFontPath));
    if (!loadError.isEmpty())
        throw TCliExit{kExitPlayback, loadError};
    player.SelectOutputByName(TVSTiForm::SynthName());
    // Copies the synthesizer's buffer time into the player, narrowed to a 32-bit integer.
    player.VSTiLatency = static_cast<int32_t>(synth.AudioBufferTime);
    synth.SetVolume(settings.VolumeValue);
}

// Unlike SetUpSynthesizer, it never calls SetupAudio or LoadSoundFont; only the device list from
// FormCreate is checked here.
void SetUpAudioSong(TVSTiForm& synth, TMidiPlayer& player, TAudioSongPlayer& audio, TSettings& settings)
{
    synth.FormCreate(settings);
    if (synth.AudioOutDeviceList.empty())
        throw TCliExit{kExitPlayback, QCoreApplication::translate("PlayerSetup", "Es wurde kein Audiogerät gefunden.")};
    // The song player, its volume and its settings are all handed to the player before SongChanged
    // is called. A non-empty text returned by SongChanged aborts with kExitPlayback.
    player.SetAudioSongPlayer(&audio, &synth);
    player.SetAudioSongVolume(settings.VolumeValue);
    player.SetAudioSongSettings(settings);
    const QString problem = player.SongChanged();
    if (!problem.isEmpty())
        throw TCliExit{kExitPlayback, problem};
}

// An empty output list fails first, with the caller's own text. Only a name given by --port is
// checked against the list. The stored MidiOutputDeviceName is passed to SelectOutputByName
// unchecked.
void SelectPort(TMidiPlayer& player, const TArguments& args, const TSettings& settings, const QString& noPortText)
{
    if (player.MidiOutputList.empty())
        throw TCliExit{kExitPlayback, noPortText};
    const QString wanted = args.Has(QStringLiteral("--port")) ? args.Value(QStringLiteral("--port"))
                                                               : settings.MidiOutputDeviceName;
    if (args.Has(QStringLiteral("--port"))) {
        QStringList names;
        for (const auto& entry : player.MidiOutputList)
            names << entry.Name;
        // The match is exact and case-sensitive, since QStringList::contains defaults to case
        // sensitivity.
        if (!names.contains(wanted))
            throw TCliExit{kExitUsage,
                           QCoreApplication::translate("PlayerSetup", "Den Midi-Ausgang \"%1\" gibt es nicht. Vorhanden: %2")
                               .arg(wanted, names.join(QStringLiteral(", ")))};
    }
    player.SelectOutputByName(wanted);
}

// A name given by the option is checked even when there are no inputs at all. In that case the
// result is kExitUsage, with the translated "keiner" as the list, rather than the kExitPlayback
// that an empty list gives without the option.
QString ChooseInput(const QStringList& names, const TArguments& args, const QString& option, const TSettings& settings)
{
    if (args.Has(option)) {
        const QString wanted = args.Value(option);
        if (!names.contains(wanted))
            throw TCliExit{kExitUsage,
                           QCoreApplication::translate("PlayerSetup", "Den Midi-Eingang \"%1\" gibt es nicht. Vorhanden: %2")
                               .arg(wanted, names.isEmpty() ? QCoreApplication::translate("PlayerSetup", "keiner")
                                                            : names.join(QStringLiteral(", ")))};
        return wanted;
    }
    if (names.isEmpty())
        throw TCliExit{kExitPlayback,
                       QCoreApplication::translate("PlayerSetup", "Es gibt keinen Midi-Eingang, dem gefolgt werden könnte.")};
    // The stored RemoteInputPort is used only when it is in the list; otherwise the first name is
    // used. For example, with names {"A", "B"} and a stored "C", the result is "A".
    return names.contains(settings.RemoteInputPort) ? settings.RemoteInputPort : names.first();
}

// Only giving both options together is refused; giving neither, or either one alone, passes.
void ExpectOneOutput(const TArguments& args)
{
    if (args.Has(QStringLiteral("--port")) && args.Has(QStringLiteral("--synth")))
        throw TCliExit{kExitUsage, QCoreApplication::translate("PlayerSetup", "Bitte entweder --port oder --synth angeben.")};
}

}  // namespace kantiro::cli
