#include "bandview_command.h"

#include "cli_session.h"
#include "player_setup.h"

#include "band_link.h"
#include "band_server.h"
#include "midi/midi_player.h"
#include "input/remote_control.h"
#include "midi/rtmidi_output.h"
#include "audio/audio_song_player.h"
#include "audio/vsti_form.h"

#include "document/document.h"
#include "document/set_list.h"
#include "document/set_list_navigation.h"
#include "document/song_summary.h"
#include "settings/access_key.h"
#include "song/midi_error.h"
#include "stage/band_state.h"
#include "stage/live_chords.h"
#include "document/set_list_evening.h"
#include "song/music/key_finder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kantiro::cli {

namespace {

using bandview::TBandCommand;
using bandview::TBandServer;

constexpr int kTickMs = 10;  // how often the position is turned into the page's state

struct TListen {
    QString Address;  // empty: all interfaces
    quint16 Port = 0;
};

// --listen [ADDRESS:]PORT; an IPv6 address in brackets ("[::1]:8480"). Without it the stored
// BandViewAddress and BandViewPort.
TListen ListenOption(const TArguments& args, const TSettings& settings)
{
    if (!args.Has(QStringLiteral("--listen")))
        return {settings.BandViewAddress, static_cast<quint16>(settings.BandViewPort)};
    const QString text = args.Value(QStringLiteral("--listen")).trimmed();
    const auto refuse = [&] {
        return TCliExit{kExitUsage, QCoreApplication::translate(
                                        "BandviewCommand", "--listen erwartet [ADRESSE:]PORT mit einem Port von 1 bis 65535, "
                                                           "z. B. 8480, 0.0.0.0:8480 oder [::1]:8480 (nicht \"%1\").")
                                        .arg(text)};
    };
    QString address, port = text;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(QStringLiteral("]:"));
        if (close < 0)
            throw refuse();
        address = text.mid(1, close - 1);
        port = text.mid(close + 2);
    } else if (text.count(u':') == 1) {
        address = text.section(u':', 0, 0);
        port = text.section(u':', 1);
    }
    bool ok = false;
    const int number = port.toInt(&ok);
    if (!ok || number < 1 || number > 65535 || (!address.isEmpty() && QHostAddress(address).isNull()))
        throw refuse();
    return {address, static_cast<quint16>(number)};
}

// The songs to play: the set list's entries, or the one song.
struct TProgramme {
    std::vector<QString> Files;
    std::vector<QString> Titles;
    std::vector<bool> Playable;
    std::vector<TEntryEvening> Evenings;  // each entry's key and tempo of the evening
    std::vector<TFoundKey> Keys;           // each song's own key
};

TProgramme ReadProgramme(const QString& file, const TSettings& settings)
{
    TProgramme programme;
    if (!IsSetListFile(file)) {
        // Found out now, before the synthesizer loads and the server opens.
        const TSongSummary summary = SummarizeSong(file, settings);
        if (!summary.Found)
            throw TCliExit{kExitFile, QStringLiteral("%1: %2").arg(file, summary.Problem)};
        programme.Files = {file};
        programme.Titles = {summary.Title};
        programme.Playable = {true};
        programme.Evenings = {TEntryEvening()};
        programme.Keys = {summary.FoundKey};
        return programme;
    }
    TSetList list;
    try {
        list = ReadSetList(file);
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
    for (const TSetListEntry& entry : list.Entries) {
        const TSongSummary summary = SummarizeSong(entry.FilePath, settings);
        programme.Files.push_back(entry.FilePath);
        programme.Titles.push_back(EntryTitle(entry));
        programme.Playable.push_back(summary.Found);
        programme.Evenings.push_back(entry.Evening);
        programme.Keys.push_back(summary.FoundKey);
        if (!entry.Evening.Problem.isEmpty())
            PrintErr(QStringLiteral("%1: %2\n").arg(entry.FilePath, entry.Evening.Problem));
        if (!summary.Found)
            PrintErr(QCoreApplication::translate("BandviewCommand", "%1: %2 - wird übersprungen.\n")
                         .arg(entry.FilePath, summary.Problem));
    }
    if (NeighbourEntry(programme.Playable, -1, 1) < 0)
        throw TCliExit{kExitFile, QCoreApplication::translate("BandviewCommand",
                                                              "Die Setliste \"%1\" enthält kein Lied, das sich öffnen lässt.")
                                      .arg(file)};
    return programme;
}

// Plays the programme song after song, or follows an external player through it, and keeps
// the server's state in step with the song's position. Remote commands from the page act as
// the window's keys do: a song change while playing needs a second press within two seconds.
// Following, the other player plays: the page's Play and Stop do nothing, and the next song
// comes from the page's buttons or a pedal's program change on the same input.
// Thread safety: the main thread only (the player's own threads are behind its atomics).
class TBandShow : public QObject {
public:
    // Exactly one of `player` and `follow` is given.
    TBandShow(TCliSession& session, TMidiPlayer* player, TRemoteControl* follow, TBandServer& server, TProgramme programme)
        : session_(session), player_(player), follow_(follow), server_(server), programme_(std::move(programme))
    {
        clock_.start();
        connect(&timer_, &QTimer::timeout, this, &TBandShow::Tick);
        connect(&server_, &TBandServer::CommandRequested, this, &TBandShow::Command);
    }

    void Start()
    {
        if (!Go(NeighbourEntry(programme_.Playable, -1, 1), 1))
            throw TCliExit{kExitFile, QCoreApplication::translate("BandviewCommand", "Kein Lied ließ sich öffnen.")};
        Play();
        timer_.start(kTickMs);
    }

    bool Started() const { return follow_ || player_->Playing; }

private:
    // Opens the entry, or the next one that opens in `direction`. False when none does.
    bool Go(int entry, int direction)
    {
        for (; entry >= 0; entry = NeighbourEntry(programme_.Playable, entry, direction)) {
            auto document = std::make_unique<TDocument>();
            try {
                session_.Open(*document, programme_.Files[static_cast<size_t>(entry)]);
            } catch (const TCliExit& failed) {
                PrintErr(failed.Message + QCoreApplication::translate("BandviewCommand", " - wird übersprungen.\n"));
                programme_.Playable[static_cast<size_t>(entry)] = false;
                continue;
            }
            if (player_) {
                player_->Stop();
                player_->WaitForPassEnd();
                player_->SetSong(nullptr);
            }
            document_ = std::move(document);
            TSong& song = document_->Song;
            if (player_) {
                player_->SetSong(&song);
                player_->MoveToPosition(0);
                // An audio song's file is made ready now, so that its Play sounds at once.
                if (const QString problem = player_->SongChanged(); !problem.isEmpty()) {
                    PrintErr(problem + QCoreApplication::translate("BandviewCommand", " - wird übersprungen.\n"));
                    programme_.Playable[static_cast<size_t>(entry)] = false;
                    continue;
                }
            } else {
                follow_->SetSong(&song);
            }
            entry_ = entry;
            title_ = programme_.Titles[static_cast<size_t>(entry)];
            if (title_.isEmpty())
                title_ = SummarizeOpenSong(song).Title;
            // The entry's key and tempo of the evening, on top of the song's own.
            const TEntryEvening& evening = programme_.Evenings[static_cast<size_t>(entry)];
            key_.Set(evening.Transpose);
            if (player_) {
                player_->SetLiveKey(key_.Semitones());
                player_->SetLiveTempo(evening.TempoPercent);
            }
            songKey_ = FindSongKey(song);
            BuildLines();
            guard_.Reset();
            notice_.clear();
            //: the song now playing from the set list
            PrintErr(QCoreApplication::translate("BandviewCommand", "Titel: %1\n").arg(title_));
            return true;
        }
        return false;
    }

    void Play()
    {
        if (!player_ || player_->Playing)
            return;
        if (player_->TimePosition >= document_->Song.SongLength)
            player_->MoveToPosition(0);
        const QString message = player_->Play();
        if (!message.isEmpty())
            PrintErr(message + u'\n');
        playing_ = player_->Playing;
    }

    bool Running() const { return follow_ ? follow_->FollowedPosition().Running : player_->Playing.load(); }
    int32_t Position() const { return follow_ ? follow_->FollowedPosition().Ms : player_->TimePosition.load(); }

    void Step(int direction)
    {
        const int target = NeighbourEntry(programme_.Playable, entry_, direction);
        if (target < 0) {
            notice_ = direction > 0 ? QCoreApplication::translate("BandviewCommand", "Kein weiterer Titel in der Setliste.")
                                    : QCoreApplication::translate("BandviewCommand", "Kein vorheriger Titel in der Setliste.");
            noticeUntil_ = clock_.elapsed() + TConfirmPress::kWindowMs;
            return;
        }
        if (!guard_.Press(clock_.elapsed(), target, Running())) {
            notice_ = (direction > 0 ? QCoreApplication::translate("BandviewCommand", "Nochmal drücken: nächster Titel %1")
                                     : QCoreApplication::translate("BandviewCommand", "Nochmal drücken: vorheriger Titel %1"))
                          .arg(programme_.Titles[static_cast<size_t>(target)]);
            noticeUntil_ = clock_.elapsed() + TConfirmPress::kWindowMs;
            return;
        }
        const bool wasPlaying = playing_;
        if (Go(target, direction) && wasPlaying)
            Play();
    }

    void Command(TBandCommand command)
    {
        if (ending_)
            return;
        switch (command) {
        case TBandCommand::Play: Play(); break;
        case TBandCommand::Stop:
            playing_ = false;
            if (player_)
                player_->Stop();
            break;
        case TBandCommand::Next: Step(1); break;
        case TBandCommand::Previous: Step(-1); break;
        case TBandCommand::KeyUp: ChangeKey(key_.Step(1)); break;
        case TBandCommand::KeyDown: ChangeKey(key_.Step(-1)); break;
        case TBandCommand::KeyReset: ChangeKey(key_.Reset()); break;
        }
        Publish();
    }

    // The band leader moved the evening's key: the music and every page follow at once.
    void ChangeKey(bool changed)
    {
        if (!changed)
            return;
        if (player_)
            player_->SetLiveKey(key_.Semitones());
        BuildLines();
        PrintErr(
            QCoreApplication::translate("BandviewCommand", "Tonart: %1\n")
                .arg(key_.Semitones() == 0 ? QCoreApplication::translate("BandviewCommand", "Originaltonart") : KeyCaption()));
    }

    void BuildLines()
    {
        const TSettings& settings = document_->Settings;
        lines_ = BuildStageLines(document_->Song, settings);
        ShiftStageChords(lines_, key_.Semitones(), SharpSpelling(PlayedKey(), key_.Semitones()), settings);
    }

    // The key the song sounds in tonight.
    std::optional<TChordKey> PlayedKey() const
    {
        return PlayedKeyOf(songKey_, document_->Song, key_.Semitones(), document_->Settings);
    }

    QString KeyCaption() const { return PlayedKeyCaption(songKey_, key_.Semitones()); }

    void Tick()
    {
        if (follow_)
            Follow();
        else
            PrintPlayerMessages(*player_);
        const int asked = interrupts.load();
        if (asked >= 2 || (ending_ && (follow_ || !player_->Playing))) {
            timer_.stop();
            QCoreApplication::quit();
            return;
        }
        if (asked == 1 && !ending_) {
            // Ctrl+C: the port is free at once for the next start, all notes go off and the
            // program ends without waiting for the synthesizer's tail: the band waits for it.
            ending_ = true;
            playing_ = false;
            server_.Stop();
            if (player_)
                player_->Stop();
        }
        if (player_ && playing_ && !player_->Playing && !player_->MidiPlayerFadeout) {
            // The song has ended by itself: the set list goes on with the next one.
            playing_ = false;
            const int next = NeighbourEntry(programme_.Playable, entry_, 1);
            if (next >= 0 && Go(next, 1))
                Play();
            else if (programme_.Files.size() > 1)
                PrintErr(QCoreApplication::translate("BandviewCommand", "Ende der Setliste. Strg+C beendet.\n"));
        }
        if (!notice_.isEmpty() && clock_.elapsed() > noticeUntil_)
            notice_.clear();
        Publish();
    }

    void Publish()
    {
        const TSong& song = document_->Song;
        TBandView view;
        view.Title = title_;
        view.Lines = lines_;
        view.LengthMs = song.SongLength;
        view.Ms = Position();
        view.At = StagePositionAt(song, lines_, view.Ms, song.LyricsOffset);
        view.Playing = Running();
        const int next = NeighbourEntry(programme_.Playable, entry_, 1);
        view.NextTitle = next >= 0 ? programme_.Titles[static_cast<size_t>(next)] : QString();
        view.Notice = notice_;
        view.Remote = session_.Settings().BandViewRemote;
        view.Key = KeyCaption();
        view.ChordSettings = &document_->Settings;
        if (const std::optional<TChordKey> played = PlayedKey()) {
            view.PlayedRoot = played->Root;
            view.PlayedMinor = played->Minor;
        }
        if (programme_.Files.size() > 1)
            for (size_t entry = 0; entry < programme_.Files.size(); ++entry)
                view.SetList.push_back({programme_.Titles[entry],
                                        PlayedKeyName(programme_.Keys[entry], static_cast<int>(entry) == entry_
                                                                                  ? key_.Semitones()
                                                                                  : programme_.Evenings[entry].Transpose),
                                        static_cast<int>(entry) == entry_});
        server_.Publish(BandStateMessage(view));
    }

    // What arrived on the followed input: the position moves by itself; a pedal's song change
    // or program change acts here as at the window.
    void Follow()
    {
        follow_->Drain();
        for (const TRemoteEvent& event : follow_->TakeEvents()) {
            if (event.Kind == TRemoteEvent::SelectEntry) {
                const int entry = event.Entry - 1;
                if (entry >= 0 && entry < static_cast<int>(programme_.Files.size()) && programme_.Playable[static_cast<size_t>(entry)])
                    Go(entry, 1);
            } else if (event.Kind == TRemoteEvent::Press && event.Action == TRemoteAction::NextTitle) {
                Step(1);
            } else if (event.Kind == TRemoteEvent::Press && event.Action == TRemoteAction::PreviousTitle) {
                Step(-1);
            }
        }
        for (const QString& text : follow_->TakeStatus())
            PrintErr(text + u'\n');
        if (clock_.elapsed() - lastPoll_ >= 1000) {
            follow_->Poll();
            lastPoll_ = clock_.elapsed();
        }
    }

    TCliSession& session_;
    TMidiPlayer* player_;
    TRemoteControl* follow_;
    TBandServer& server_;
    TProgramme programme_;
    std::unique_ptr<TDocument> document_;
    AStageLines lines_;
    TEveningKey key_;  // the band leader's live key for the song that plays
    TFoundKey songKey_;
    QString title_;
    int entry_ = -1;
    bool playing_ = false;  // started and not stopped: its end moves on to the next song
    bool ending_ = false;
    TConfirmPress guard_;
    QString notice_;
    int64_t noticeUntil_ = 0;
    int64_t lastPoll_ = 0;
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace

int BandViewCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, CommonValueOptions() << QStringLiteral("--port") << QStringLiteral("--listen") << QStringLiteral("--follow"),
                          CommonFlags() << QStringLiteral("--synth"));
    args.ExpectPositionalCount(1);
    ExpectOneOutput(args);
    const bool following = args.Has(QStringLiteral("--follow"));
    if (following && (args.Has(QStringLiteral("--port")) || args.Has(QStringLiteral("--synth"))))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("BandviewCommand", "Bitte entweder --port, --synth oder --follow angeben.")};
    TCliSession session(args);
    TSettings& settings = session.Settings();
    const TListen listen = ListenOption(args, settings);
    TProgramme programme =
        ReadProgramme(args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "das Lied oder die Setliste")), settings);

    // The server first: a port that is taken is found before the synthesizer loads.
    TBandServer server;
    const QString listenError = server.Start(listen.Address, listen.Port);
    if (!listenError.isEmpty())
        throw TCliExit{kExitServer, server.PortTaken() ? listenError + QCoreApplication::translate(
                                                                           "BandviewCommand", " Ein anderer Port: --listen PORT "
                                                                                              "(z. B. --listen %1).")
                                                                           .arg(listen.Port == 65535 ? 8480 : listen.Port + 1)
                                                       : listenError};
    // The key of the settings, so that the links the band already has keep working; made and
    // stored when there is none yet.
    if (settings.BandViewKey.isEmpty()) {
        settings.BandViewKey = NewAccessKey();
        const QString error = session.StoreSetting(QStringLiteral("BandViewKey"), settings.BandViewKey);
        if (!error.isEmpty())
            PrintErr(QCoreApplication::translate("BandviewCommand",
                                                 "Der neue Schlüssel der Bandansicht lässt sich nicht speichern (%1); "
                                                 "er gilt nur für diesen Aufruf.\n")
                         .arg(error));
    }

    server.SetKey(settings.BandViewKey);
    server.SetRemote(settings.BandViewRemote);

    TSteadyClock clock;
    TRtMidiOutput output;
    TMidiPlayer player(output, clock);
    TVSTiForm synth(player);
    TAudioSongPlayer audioSongs;
    // Following, the input is the only MIDI this command touches: no output opens.
    std::unique_ptr<TRemoteControl> follow;
    if (following) {
        follow = std::make_unique<TRemoteControl>(clock);
        follow->SetSettings(&settings);
        const QString port = ChooseInput(follow->Input().PortNames(), args, QStringLiteral("--follow"), settings);
        if (!follow->UsePort(port))
            throw TCliExit{
                kExitPlayback,
                QCoreApplication::translate("BandviewCommand", "Der Midi-Eingang \"%1\" lässt sich nicht öffnen.").arg(port)};
        PrintErr(QCoreApplication::translate("BandviewCommand", "Folge \"%1\".\n").arg(port));
    } else {
        const QString noPortText = player.FormCreate(settings);
        if (args.Has(QStringLiteral("--synth")))
            SetUpSynthesizer(synth, player, settings);
        else
            SelectPort(player, args, settings, noPortText);
        // Audio songs of the set list play on the synthesizer's audio device.
        synth.FormCreate(settings);
        player.SetAudioSongPlayer(&audioSongs, &synth);
        player.SetAudioSongVolume(settings.VolumeValue);
        player.SetAudioSongSettings(settings);
        player.StartDispatcher();
    }

    TBandShow show(session, following ? nullptr : &player, follow.get(), server, std::move(programme));
    CatchInterrupts();
    show.Start();
    if (!show.Started())
        throw TCliExit{kExitPlayback,
                       QCoreApplication::translate("BandviewCommand", "Der Midi-Ausgang \"%1\" lässt sich nicht öffnen.")
                           .arg(output.ProductName())};
    // The link with the key is for the one who started the command; it is printed nowhere else.
    //: the band view's link
    PrintOut(QCoreApplication::translate("BandviewCommand", "Bandansicht: %1\n")
                 .arg(bandview::BandViewLink(listen.Address, server.Port(), settings.BandViewKey)));
    PrintErr(QCoreApplication::translate("BandviewCommand", "Strg+C beendet.\n"));
    std::fflush(stdout);
    QCoreApplication::exec();
    player.Halt();
    PrintPlayerMessages(player);
    player.Stop();
    // Everything is said and stored, the notes are off and the port is free. The MIDI clients
    // leave their servers properly (a JACK client that just vanishes lingers there for a while
    // and troubles the next program). Closing the audio device waits for the audio it has
    // queued (up to half a second through ALSA's plug-ins): the band on stage should not wait
    // for that, so the process ends here and the system closes the device.
    player.StopDispatcher();
    follow.reset();
    output.Leave();
    std::fflush(nullptr);
    std::_Exit(kExitOk);
}

}  // namespace kantiro::cli
