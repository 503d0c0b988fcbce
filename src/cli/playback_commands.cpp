/*
 * Implements the ports, play, follow and render commands. Each one parses the common options plus
 * its own, opens a CLI session for the settings, and (except ports) opens the song into a
 * TDocument. Play connects a MIDI player to the audio-song player, the software synthesizer or a
 * MIDI port, then polls every 30 ms until the song ends, the time is up or Ctrl+C stops it. Follow
 * polls a remote-control input every 2 ms and prints each lyric line when it becomes current.
 * Render either sends an audio song through the audio renderer or transposes and tempo-scales a
 * MIDI song in memory and synthesizes it with a SoundFont. Failures are thrown as TCliExit
 * carrying an exit code.
 */
#include "playback_commands.h"

#include "cli_session.h"
#include "player_setup.h"

#include "input/midi_input.h"
#include "midi/midi_player.h"
#include "synth/offline_render.h"
#include "input/remote_control.h"
#include "midi/rtmidi_output.h"
#include "synth/soundfont.h"
#include "audio/audio_song_player.h"
#include "audio/vsti_form.h"

#include "audio/audio_song_render.h"
#include "common/same_file.h"
#include "lyrics/formats/lrc_sidecar.h"
#include "song/midi_error.h"
#include "song/song_transpose.h"
#include "song/time/tempo_change.h"
#include "stage/stage_lines.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kantiro::cli {

namespace {

// Gives the display name of a MIDI system. None, or any value not matched by the switch, gets the
// translated word for "none".
QString MidiSystemName(TMidiApi api)
{
    switch (api) {
    case TMidiApi::Alsa: return QStringLiteral("ALSA");
    case TMidiApi::Jack: return QStringLiteral("JACK");
    case TMidiApi::None: break;
    }
    //: no MIDI system
    return QCoreApplication::translate("PlaybackCommands", "keins");
}

// "01:02.34": minutes, seconds and hundredths of a song time.
QString SongTimeText(int32_t ms)
{
    // Negative times are clamped to zero. Example: 62345 ms gives 6234 hundredths, which is minute
    // 1, second 62 % 60 = 2 and hundredths 34, so "01:02.34". Minutes do not wrap: a field width
    // only pads, so 100 minutes shows three digits.
    const int32_t hundredths = std::max(ms, 0) / 10;
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000, 2, 10, QLatin1Char('0'))
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString Milliseconds(double ms)
{
    // Three decimals, so 0.5 becomes "0.500 ms".
    return QString::number(ms, 'f', 3) + QStringLiteral(" ms");
}

}  // namespace

int PortsCommand(const QStringList& rawArgs)
{
    // Adds no options of its own to the common ones.
    const TArguments args(rawArgs, CommonValueOptions(), CommonFlags());
    args.ExpectPositionalCount(0);
    TCliSession session(args);
    TSettings& settings = session.Settings();
    const TGermanTexts german(args.Has(QStringLiteral("--json")));

    TRtMidiOutput output;
    TSteadyClock clock;
    TMidiPlayer player(output, clock);
    // The returned text is reported as is: under midiMessage in JSON, and in the text output only
    // when it is not empty.
    const QString noPortText = player.FormCreate(settings);
    // May be empty. The text output then says none was found, while JSON carries the empty string.
    const QString soundFont = FindSoundFont(settings.SoundFontPath);
    const std::vector<TAudioDevice> devices = ListAudioDevices();
    // Used only to list the input port names.
    TMidiInput input(clock);
    const QStringList inputs = input.PortNames();

    // Everything is gathered above, so the JSON and the text output report the same data.
    if (args.Has(QStringLiteral("--json"))) {
        QJsonArray ports;
        for (const auto& entry : player.MidiOutputList)
            ports.append(QJsonObject{{QStringLiteral("deviceId"), entry.DeviceID}, {QStringLiteral("name"), entry.Name}});
        QJsonArray audio;
        for (const TAudioDevice& device : devices) {
            audio.append(QJsonObject{{QStringLiteral("deviceId"), device.DeviceID},
                                     {QStringLiteral("driver"), device.Driver},
                                     {QStringLiteral("name"), device.Name}});
        }
        const QJsonObject report{
            {QStringLiteral("midiSystem"), MidiSystemName(output.Api())},
            {QStringLiteral("midiOutputs"), ports},
            {QStringLiteral("midiMessage"), noPortText},
            {QStringLiteral("synthesizer"),
             QJsonObject{{QStringLiteral("name"), TVSTiForm::SynthName()}, {QStringLiteral("soundFont"), soundFont}}},
            {QStringLiteral("audioDevices"), audio},
            {QStringLiteral("midiInputs"), QJsonArray::fromStringList(inputs)},
        };
        PrintOut(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
        return kExitOk;
    }

    QString text = QCoreApplication::translate("PlaybackCommands", "Midi-Ausgänge (%1):\n").arg(MidiSystemName(output.Api()));
    for (const auto& entry : player.MidiOutputList)
        text += QStringLiteral("  %1\n").arg(entry.Name);
    if (!noPortText.isEmpty())
        text += QStringLiteral("  ") + QString(noPortText).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u'\n';
    text += QStringLiteral("  %1 (SoundFont: %2)\n")
                .arg(TVSTiForm::SynthName(),
                     soundFont.isEmpty() ? QCoreApplication::translate("PlaybackCommands", "keine gefunden") : soundFont);
    text += QCoreApplication::translate("PlaybackCommands", "Audiogeräte:\n");
    for (const TAudioDevice& device : devices)
        text += QStringLiteral("  %1 [%2]\n").arg(device.Name, device.Driver);
    // Each empty list gets an explicit "(keine)" line instead of nothing.
    if (devices.empty())
        text += QCoreApplication::translate("PlaybackCommands", "  (keine)\n");
    text += QCoreApplication::translate("PlaybackCommands", "Midi-Eingänge (%1):\n").arg(MidiSystemName(input.Api()));
    for (const QString& name : inputs)
        text += QStringLiteral("  %1\n").arg(name);
    if (inputs.isEmpty())
        text += QCoreApplication::translate("PlaybackCommands", "  (keine)\n");
    PrintOut(text);
    return kExitOk;
}

int PlayCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs,
                          CommonValueOptions() << QStringLiteral("--port") << QStringLiteral("--from")
                                               << QStringLiteral("--for"),
                          CommonFlags() << QStringLiteral("--synth") << QStringLiteral("--stats"));
    args.ExpectPositionalCount(1);
    ExpectOneOutput(args);
    // --from defaults to 0. --for defaults to -1, which means no time limit, because the loop
    // checks duration >= 0.
    const int from = NumberOption(args, QStringLiteral("--from"), 0, 0, std::numeric_limits<int>::max());
    const int duration = NumberOption(args, QStringLiteral("--for"), -1, 0, std::numeric_limits<int>::max());
    TCliSession session(args);
    TDocument document;
    session.Open(document, args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei")));
    TSong& song = document.Song;
    // A start exactly at the song's end is accepted; only a start past it is a usage error.
    if (from > song.SongLength)
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("PlaybackCommands", "--from liegt hinter dem Liedende (%1 ms).").arg(song.SongLength)};

    TRtMidiOutput output;
    TSteadyClock clock;
    TMidiPlayer player(output, clock);
    const QString noPortText = player.FormCreate(session.Settings());
    TVSTiForm synth(player);
    TAudioSongPlayer audio;
    // Declared after player, synth and audio, so it runs before their destructors on every exit,
    // including the TCliExit thrown below. It stops playback and detaches the audio feeds while
    // the objects still exist.
    const auto detach = qScopeGuard([&] {
        player.Stop();
        player.SetAudioSongPlayer(nullptr, nullptr);
        synth.SetAudioFeed(nullptr);
    });
    player.SetSong(&song);
    // An audio song always takes the audio path, whatever --synth or --port say. Otherwise --synth
    // chooses the software synthesizer, and without it a MIDI port is selected.
    if (song.Audio)
        SetUpAudioSong(synth, player, audio, session.Settings());
    else if (args.Has(QStringLiteral("--synth")))
        SetUpSynthesizer(synth, player, session.Settings());
    else
        SelectPort(player, args, session.Settings(), noPortText);

    // The start position and lateness collection are set before the dispatcher starts and Play is
    // called.
    player.MoveToPosition(from);
    player.SetCollectLateness(args.Has(QStringLiteral("--stats")));
    player.StartDispatcher();
    // Installed before playing, so each Ctrl+C from now on is counted in interrupts.
    CatchInterrupts();
    // A message from Play is printed but is not fatal; only a player that is not playing ends the
    // command.
    const QString synthMessage = player.Play();
    if (!synthMessage.isEmpty())
        PrintErr(synthMessage + u'\n');
    if (!player.Playing)
        throw TCliExit{kExitPlayback,
                       QCoreApplication::translate("PlaybackCommands", "Der Midi-Ausgang \"%1\" lässt sich nicht öffnen.")
                           .arg(output.ProductName())};

    // Until the song ends by itself, the time is up or Ctrl+C stops it; a release tail of the
    // synthesizer still sounds out (a second Ctrl+C ends at once).
    uint64_t underruns = 0;
    // Starts far above any real value. If no sample is ever taken, min(queuedMin, queuedMax) below
    // prints 0 instead of 1e9.
    double queuedMin = 1e9;
    double queuedMax = 0;
    bool stopped = false;
    // A second Ctrl+C leaves at once, even while the release tail is still sounding.
    while (interrupts.load() < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PrintPlayerMessages(player);
        underruns += synth.TakeUnderruns() + audio.TakeUnderruns();
        // The synthesizer's queue is sampled only while playing and when no delayed start is
        // pending.
        if (player.Playing && player.MidiPlayerDelayStart == 0) {
            queuedMin = std::min(queuedMin, synth.QueuedMs());
            queuedMax = std::max(queuedMax, synth.QueuedMs());
        }
        // Counted from the start position: --from 10000 --for 5000 stops when TimePosition reaches
        // 15000.
        const bool timeUp = duration >= 0 && player.TimePosition - from >= duration;
        // The flag makes Stop run only once; after it the loop keeps polling until the fade-out is
        // over.
        if (!stopped && player.Playing && (interrupts.load() > 0 || timeUp)) {
            player.Stop();
            stopped = true;
        }
        if (!player.Playing && !player.MidiPlayerFadeout)
            break;
    }
    // The position is read before Halt.
    const int32_t reached = player.TimePosition;
    player.Halt();
    PrintPlayerMessages(player);
    underruns += synth.TakeUnderruns();

    PrintOut(
        QCoreApplication::translate("PlaybackCommands", "Gespielt bis %1 ms von %2 ms.\n").arg(reached).arg(song.SongLength));
    // Lateness and real-time priority are always part of --stats; the buffer figures are added
    // only with --synth.
    if (args.Has(QStringLiteral("--stats"))) {
        const TLatenessStats::TSummary summary = player.Lateness().Summary();
        QString text =
            QCoreApplication::translate("PlaybackCommands",
                                        "Verspätung der Ereignisse: Median %1, 99. Perzentil %2, Maximum %3 (%4 Ereignisse)\n")
                .arg(Milliseconds(summary.MedianMs), Milliseconds(summary.P99Ms), Milliseconds(summary.MaxMs))
                .arg(summary.Count);
        text += QCoreApplication::translate("PlaybackCommands", "Echtzeit-Priorität: %1\n")
                    .arg(player.DispatcherRealTime() ? QCoreApplication::translate("PlaybackCommands", "ja")
                                                     : QCoreApplication::translate("PlaybackCommands", "nein"));
        if (args.Has(QStringLiteral("--synth"))) {
            text += QCoreApplication::translate("PlaybackCommands", "Pufferunterläufe: %1 Frames\n").arg(underruns);
            text += QCoreApplication::translate("PlaybackCommands", "Audiopuffer beim Spielen: %1 bis %2\n")
                        .arg(Milliseconds(std::min(queuedMin, queuedMax)), Milliseconds(queuedMax));
        }
        PrintOut(text);
    }
    return kExitOk;
}

int FollowCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, CommonValueOptions() << QStringLiteral("--port"), CommonFlags() << QStringLiteral("--mtc"));
    args.ExpectPositionalCount(1);
    TCliSession session(args);
    TDocument document;
    session.Open(document, args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei")));
    const TSong& song = document.Song;
    // The stage lines are built once and reused for every position lookup.
    const AStageLines lines = BuildStageLines(song, session.Settings());

    TSteadyClock clock;
    TRemoteControl remote(clock);
    remote.SetSong(&song);
    // With --mtc the MIDI clock is refused, so only MTC moves the position.
    remote.SetAcceptClock(!args.Has(QStringLiteral("--mtc")));
    const QString port = ChooseInput(remote.Input().PortNames(), args, QStringLiteral("--port"), session.Settings());
    // A port that cannot be opened ends the command with exit 5.
    if (!remote.UsePort(port))
        throw TCliExit{
            kExitPlayback,
            QCoreApplication::translate("PlaybackCommands", "Der Midi-Eingang \"%1\" lässt sich nicht öffnen.").arg(port)};
    CatchInterrupts();
    // Status goes to stderr, so stdout carries only the timed lyric lines.
    PrintErr(QCoreApplication::translate("PlaybackCommands", "Folge \"%1\" (%2); Strg+C beendet.\n")
                 .arg(port, args.Has(QStringLiteral("--mtc"))
                                ? QStringLiteral("MTC")
                                : QCoreApplication::translate("PlaybackCommands", "Midi-Clock oder MTC")));

    // A line is printed when it becomes current, also again after the player jumped back.
    int current = -1;
    auto lastPoll = std::chrono::steady_clock::now();
    // Unlike play, the first Ctrl+C already ends following.
    while (interrupts.load() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        remote.Drain();
        remote.TakeEvents();  // a pedal on the same input has nothing to do here
        for (const QString& text : remote.TakeStatus())
            PrintErr(text + u'\n');
        // Poll runs at most once a second, while draining happens every 2 ms cycle.
        if (std::chrono::steady_clock::now() - lastPoll >= std::chrono::seconds(1)) {
            remote.Poll();
            lastPoll = std::chrono::steady_clock::now();
        }
        const TFollowedPosition position = remote.FollowedPosition();
        // Nothing is printed until a clock or MTC source is actually followed.
        if (position.Source == TFollowedPosition::None)
            continue;
        // The song's lyrics offset is passed in, so the shown line matches the one played with
        // that offset.
        const TStagePosition stage = StagePositionAt(song, lines, position.Ms, song.LyricsOffset);
        // Printing only on a change of index means a jump back to an earlier line prints it again.
        if (stage.Current == current)
            continue;
        current = stage.Current;
        // Before the first line the index is remembered but nothing is printed.
        if (current < 0)
            continue;
        const TStageLine& line = lines[static_cast<size_t>(current)];
        // A line without sung text shows its trimmed chords instead.
        PrintOut(QStringLiteral("%1  %2\n").arg(SongTimeText(line.Time), line.Sung.isEmpty() ? line.Chords.trimmed() : line.Sung));
        // Flushes at once so each line appears in time even when stdout is a pipe.
        std::fflush(stdout);
    }
    return kExitOk;
}

int RenderCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs,
                          CommonValueOptions() << QStringLiteral("--soundfont") << QStringLiteral("--rate")
                                               << QStringLiteral("--key") << QStringLiteral("--tempo"),
                          CommonFlags());
    args.ExpectPositionalCount(1);
    const QString out = args.Value(QStringLiteral("-o"));
    // -o is required here, unlike the editing commands.
    if (out.isEmpty())
        throw TCliExit{kExitUsage, QCoreApplication::translate("PlaybackCommands", "Es fehlt die Zieldatei (-o DATEI.wav).")};
    const QString file = args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "das Lied"));
    // Key and tempo are range-checked before the song is opened, so bad values fail early. Tempo
    // is a percentage with 100 as the default.
    const int key = NumberOption(args, QStringLiteral("--key"), 0, -kMostAudioKey, kMostAudioKey);
    const int tempo = NumberOption(args, QStringLiteral("--tempo"), 100, kLeastAudioTempo, kMostAudioTempo);
    // Checked before opening, so the WAV can never overwrite the song file.
    if (SameFile(out, file))
        throw TCliExit{kExitUsage, QCoreApplication::translate("PlaybackCommands", "-o %1 ist das Lied selbst.").arg(out)};
    TCliSession session(args);
    TDocument document;
    session.Open(document, file);
    TSong& song = document.Song;
    if (song.Audio) {
        // The song's own key and tempo, as kept in its sidecar, unless given here; the same
        // processing as on stage.
        TAudioRenderOptions options;
        // Each option replaces the song's stored value only when it was given.
        options.KeySemitones = args.Has(QStringLiteral("--key")) ? key : song.Audio->Key;
        options.TempoPercent = args.Has(QStringLiteral("--tempo")) ? tempo : song.Audio->Tempo;
        // Without --rate the audio path passes 0; a given value must lie between 8000 and 192000.
        options.SampleRate = static_cast<uint32_t>(NumberOption(args, QStringLiteral("--rate"), 0, 8000, 192000));
        // The loudness and the stretcher the settings choose for playing.
        const TSettings& settings = session.Settings();
        options.Engine = settings.AudioFasterStretch ? TStretchEngine::Faster : TStretchEngine::Finer;
        // A loudness target is set only when loudness matching is enabled in the settings.
        if (settings.AudioLoudnessMatch)
            options.LoudnessTargetLufs = settings.AudioLoudnessTarget;
        const QString error = RenderAudioSongToWav(song.Audio->FileName, options, out);
        if (!error.isEmpty())
            throw TCliExit{kExitFile, error};
        return kExitOk;
    }
    // MIDI rendering uses 44100 Hz when no rate is given.
    const int rate = NumberOption(args, QStringLiteral("--rate"), 44100, 8000, 192000);
    // As if the song had been transposed (notes only, drums stay) and its tempo scaled.
    try {
        // The song is changed only in memory; the file on disk is never written by this command.
        if (key != 0)
            TransposeSong(song, key, TNoteTransposition{false, 1});
        ScaleTempo(song, tempo);
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
    // An explicit --soundfont skips the search through the settings path.
    const QString soundFont = args.Has(QStringLiteral("--soundfont")) ? args.Value(QStringLiteral("--soundfont"))
                                                                        : FindSoundFont(session.Settings().SoundFontPath);
    if (soundFont.isEmpty())
        throw TCliExit{kExitFile, NoSoundFontText()};
    const QString error = RenderSongToWav(song, soundFont, static_cast<uint32_t>(rate), out);
    if (!error.isEmpty())
        throw TCliExit{kExitFile, error};
    return kExitOk;
}

}  // namespace kantiro::cli
