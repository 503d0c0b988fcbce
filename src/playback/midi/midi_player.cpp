/*
 * Plays a loaded song to a system MIDI port or the built-in synthesizer; for a song with an audio
 * file it drives the audio song player and mirrors that player's position. The UI thread calls
 * Play, Stop and MoveToPosition, and the dispatcher thread calls PlayerTimerTimer every
 * millisecond. PlayerTimerTag is the handshake between the two: a pass runs only after it swaps
 * kArmed for kPassRunning (or kTailArmed for kTailRunning), and the UI waits with WaitForPassEnd
 * or SetIdle before touching the song, output or synthesizer. Each pass sends the events due by
 * clock and tempo, advances each track's TrkPlayEvent and updates ChasedData. Problems are posted
 * to a queue that DrainMessages empties on the UI thread.
 */
#include "midi/midi_player.h"

#include "audio/audio_song_player.h"
#include "audio/audio_feed.h"

#include "midi/dispatcher_thread.h"
#include "midi/midi_output.h"
#include "synth/synth_output.h"

#include "settings/settings.h"
#include "song/midi_error.h"
#include "song/song.h"

#include <QCollator>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kantiro {

namespace {

// Nanoseconds of std::chrono::steady_clock; the lateness figures compare them with the player's
// millisecond times scaled to nanoseconds.
int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TMidiPlayer::TMidiPlayer(TMidiOutput& output, const IClock& clock) : MidiOutput(output), clock_(clock)
{
    // Sized once here so the dispatcher never allocates; SendEvent refuses a message that does not
    // fit.
    longMessage_.resize(kMaxLongMessage + 1);
    InitializeChasedData();
}

TMidiPlayer::~TMidiPlayer()
{
    // Stop runs before the dispatcher is destroyed, so its notes-off messages go out through the
    // still-open output.
    if (Playing)
        Stop();
    StopDispatcher();
    if (!UseVSTi)
        MidiOutput.Close();
}

int TMidiPlayer::ListPorts()
{
    // The synthesizer entry is not a system port; its name is kept so that it can be appended
    // again after the list is rebuilt.
    const bool synthListed = std::any_of(MidiOutputList.begin(), MidiOutputList.end(), [](const TDeviceList& e) { return e.VSTi; });
    const QString synthName = synthListed ? std::find_if(MidiOutputList.begin(), MidiOutputList.end(), [](const TDeviceList& e) {
                                                return e.VSTi;
                                            })->Name
                                          : QString();
    MidiOutputList.clear();
    const int count = MidiOutput.NumDevs();
    for (int i = 0; i < count; ++i) {
        try {
            // Selecting each device in turn is how its name is read, so the selected device
            // changes as a side effect.
            MidiOutput.SetDeviceID(i);
            MidiOutputList.push_back({i, MidiOutput.ProductName(), false, 0, 0});
        } catch (const EMidiOutputError&) {
            // A port that cannot be queried is left out.
        }
    }
    if (MidiOutputList.size() > 1) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Names compare case-insensitively by locale. Equal names fall back to the device number
        // compared as text, so 10 sorts before 9.
        std::sort(MidiOutputList.begin(), MidiOutputList.end(), [&](const TDeviceList& a, const TDeviceList& b) {
            const int order = collator.compare(a.Name, b.Name);
            if (order != 0)
                return order < 0;
            return QString::number(a.DeviceID) < QString::number(b.DeviceID);
        });
    }
    if (synthListed)
        MidiOutputList.push_back({kSynthDeviceID, synthName, true, 0, 0});
    MidiOutputListElm = static_cast<int32_t>(MidiOutputList.size());
    return count;
}

QString TMidiPlayer::CurrentOutputName() const
{
    if (UseVSTi.load()) {
        for (const TDeviceList& entry : MidiOutputList)
            if (entry.VSTi)
                return entry.Name;
        return {};
    }
    // A negative device number means that no port is selected.
    return MidiOutput.DeviceID() >= 0 ? MidiOutput.ProductName() : QString();
}

void TMidiPlayer::RefreshOutputs()
{
    // A pass may be using MidiOutput, and ListPorts changes its selection, so this waits for the
    // pass to end.
    WaitForPassEnd();
    const QString current = CurrentOutputName();
    const bool synth = UseVSTi.load();
    ListPorts();
    // A port's number may have moved with the new list: it stays chosen by its name.
    if (!synth && !current.isEmpty())
        for (const TDeviceList& entry : MidiOutputList)
            if (!entry.VSTi && entry.Name == current)
                SelectOutput(entry);
}

bool TMidiPlayer::EnsureOutput(const QString& wanted)
{
    if (UseVSTi.load())
        return true;
    const int id = MidiOutput.DeviceID();
    bool present = false;
    // Re-selecting the same number and comparing the name tells whether that number still holds
    // the wanted port after devices came or went.
    if (id >= 0 && id < MidiOutput.NumDevs()) {
        try {
            MidiOutput.SetDeviceID(id);
            present = MidiOutput.ProductName() == wanted;
        } catch (const EMidiOutputError&) {
        }
    }
    if (present)
        return true;
    // SelectOutputByName returns empty only when no port is listed at all; for a name that is not
    // listed it picks the first entry.
    RefreshOutputs();
    return !SelectOutputByName(wanted).isEmpty();
}

QString TMidiPlayer::FormCreate(TSettings& settings)
{
    const int count = ListPorts();
    MidiPlayerFadeout = false;
    Playing = false;
    PlayerTimerTag = kIdle;
    InitializeChasedData();
    // With no ports at all the stored name is cleared, so the settings no longer name a port.
    if (count == 0) {
        settings.MidiOutputDeviceName.clear();
        return QCoreApplication::translate(
            "MidiPlayer", "Sie haben keine Midi-Schnittstelle in Ihrem Computer!\r\nEs ist keine Midi-Ausgabe möglich!");
    }
    return {};
}

void TMidiPlayer::StartDispatcher()
{
    // Only one dispatcher exists; a second call keeps the running one.
    if (!dispatcher_)
        dispatcher_ = std::make_unique<TDispatcherThread>([this] { PlayerTimerTimer(); });
}

void TMidiPlayer::StopDispatcher()
{
    // Destroying the dispatcher joins its thread, so no tick runs after this.
    dispatcher_.reset();
}

bool TMidiPlayer::DispatcherRealTime() const
{
    return dispatcher_ && dispatcher_->RealTime();
}

void TMidiPlayer::SetSong(TSong* song)
{
    // A pass walks song_'s tracks; a swap during a pass would leave that pass working in the other
    // song.
    WaitForPassEnd();
    song_ = song;
}

void TMidiPlayer::SetAudioSongPlayer(TAudioSongPlayer* audio, IAudioFeedDevice* device)
{
    WaitForPassEnd();
    audio_ = audio;
    device_ = device;
}

QString TMidiPlayer::SongChanged()
{
    const bool audioSong = audio_ && device_ && HasSong() && song_->Audio;
    if (!audioSong) {
        // exchange makes the close and feed removal happen once, however often SongChanged is
        // called for MIDI songs.
        if (audioActive_.exchange(false)) {
            audio_->Close();
            device_->SetAudioFeed(nullptr);
        }
        return {};
    }
    // An audio file already open under this name is not opened again.
    if (audio_->FileName() != song_->Audio->FileName) {
        try {
            audio_->Open(song_->Audio->FileName);
        } catch (const EMidiError& error) {
            // A failed open leaves the device without a feed and the player on the MIDI path; the
            // error text is returned for display.
            audioActive_ = false;
            device_->SetAudioFeed(nullptr);
            return error.Message();
        }
    }
    audioActive_ = true;
    device_->SetAudioFeed(audio_);
    // Volume, key and tempo are applied again for each song, because the song's own key and tempo
    // combine with the evening's.
    audio_->SetVolume(audioVolume_);
    ApplyAudioKeyAndTempo();
    // The device of the synthesizer plays the audio song; without the synthesizer it is opened
    // for the song alone.
    return device_->EnsureAudioOpen();
}

void TMidiPlayer::DrainAudioSongMessages(const std::function<void(const QString&)>& show)
{
    if (!audio_)
        return;
    audio_->DrainMessages([&](const TAudioPlayerMessage& message) {
        const QString text = AudioPlayerMessageText(message);
        if (!text.isEmpty())
            show(text);
    });
}

void TMidiPlayer::SetAudioSongSettings(const TSettings& settings)
{
    if (!audio_)
        return;
    audio_->SetLoudnessTarget(settings.AudioLoudnessMatch ? std::optional<double>(settings.AudioLoudnessTarget) : std::nullopt);
    audio_->SetEngine(settings.AudioFasterStretch ? TStretchEngine::Faster : TStretchEngine::Finer);
}

void TMidiPlayer::SetAudioSongVolume(int VolumeValue)
{
    audioVolume_ = VolumeValue;
    if (audio_)
        audio_->SetVolume(VolumeValue);
}

void TMidiPlayer::SetLiveKey(int semitones)
{
    liveKey_.Set(semitones);
    ApplyAudioKeyAndTempo();
}

void TMidiPlayer::SetLiveTempo(int percent)
{
    // The range is 50 to 150 percent. A MIDI song takes it at the next Play, which copies it into
    // playTempo_; an audio song takes it at once.
    liveTempo_ = std::clamp(percent, 50, 150);
    ApplyAudioKeyAndTempo();
}

void TMidiPlayer::ApplyAudioKeyAndTempo()
{
    if (!audioActive_ || !song_ || !song_->Audio)
        return;
    // The song's key and the live key add up and are clamped: +4 and +5 give +6. Tempos multiply:
    // 120 at 110 percent gives 132, and anything above 150 is clamped.
    audio_->SetKey(std::clamp(song_->Audio->Key + liveKey_.Semitones(), -6, 6));
    audio_->SetTempo(std::clamp(song_->Audio->Tempo * liveTempo_ / 100, 50, 150));
}

void TMidiPlayer::MirrorAudioSong() noexcept
{
    // Runs on the dispatcher thread in place of a MIDI pass: the audio player keeps the time, and
    // the player only copies its position.
    TimePosition = audio_->TimePosition.load();
    if (!audio_->Playing.load()) {
        // The audio song ended by itself: at its end, as a MIDI song stands at its end.
        Playing = false;
        TimePosition = SongLength();
        // stoppedInPass_ leaves the tag at kIdle after this pass, so the mirroring stops.
        stoppedInPass_ = true;
    }
}

void TMidiPlayer::SetSynth(TSynthOutput* synth)
{
    WaitForPassEnd();
    synth_ = synth;
}

void TMidiPlayer::AddSynthEntry(const QString& name)
{
    for (const TDeviceList& entry : MidiOutputList) {
        if (entry.VSTi)
            return;
    }
    // Added at most once; MidiOutputListElm follows the list's size.
    MidiOutputList.push_back({kSynthDeviceID, name, true, 0, 0});
    MidiOutputListElm = static_cast<int32_t>(MidiOutputList.size());
}

bool TMidiPlayer::SelectOutput(const TDeviceList& entry)
{
    if (entry.VSTi) {
        // The port is closed while the synthesizer is chosen.
        MidiOutput.Close();
        UseVSTi = true;
        return true;
    }
    // UseVSTi is cleared before the attempt, so even a failed selection leaves the synthesizer
    // deselected.
    UseVSTi = false;
    try {
        MidiOutput.SetDeviceID(entry.DeviceID);
    } catch (const EMidiOutputError&) {
        return false;
    }
    return true;
}

QString TMidiPlayer::SelectOutputByName(const QString& name)
{
    if (MidiOutputList.empty())
        return {};
    // Falls back to the first entry when no name matches; with duplicate names the last match
    // wins.
    auto chosen = MidiOutputList.begin();
    for (auto entry = MidiOutputList.begin(); entry != MidiOutputList.end(); ++entry) {
        if (entry->Name == name)
            chosen = entry;
    }
    SelectOutput(*chosen);
    return chosen->Name;
}

void TMidiPlayer::InitializeChasedData()
{
    // Every channel returns to the defaults, with both banks marked unseen (255), so a restart
    // sends no bank.
    ChasedData.fill(TChasedChannel{});
}

// Song time TimePosition falls on the next millisecond, where the dispatcher's next tick runs:
// events at the start position then leave on time rather than one tick late.
int64_t TMidiPlayer::SongClockStart() const noexcept
{
    // Example: NowMs 10 000 and TimePosition 3 000 give 7 001; at 10 001 the pass computes a wall
    // of 3 000, which is song time 3 000.
    return clock_.NowMs() + 1 - TimePosition.load();
}

bool TMidiPlayer::HasSong() const
{
    return song_ && song_->MidiFileLoaded;
}

int32_t TMidiPlayer::SongLength() const
{
    return song_ ? song_->SongLength : 0;
}

bool TMidiPlayer::AudioPathActive() const
{
    // The synthesizer path counts only when it is chosen and a plugin is loaded; otherwise the
    // port is used.
    return UseVSTi.load() && synth_ && synth_->VSTiLoaded();
}

void TMidiPlayer::WaitForPassEnd() const
{
    for (;;) {
        const int32_t state = PlayerTimerTag.load();
        if (state != kPassRunning && state != kTailRunning)
            return;
        // Polls every 100 µs; only the dispatcher leaves the running states, so the wait lasts at
        // most one pass.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// Brings the dispatcher to idle so that no pass can start until the state is changed again.
void TMidiPlayer::SetIdle()
{
    for (;;) {
        WaitForPassEnd();
        // The dispatcher may start a new pass between the wait and this load; the compare-exchange
        // then fails and the loop waits again.
        int32_t state = PlayerTimerTag.load();
        if (state == kPassRunning || state == kTailRunning)
            continue;
        // Succeeds only from a non-running state, so a pass is never cut off partway.
        if (PlayerTimerTag.compare_exchange_strong(state, kIdle))
            return;
    }
}

void TMidiPlayer::Halt()
{
    MidiPlayerFadeout = false;
    SetIdle();
}

QString TMidiPlayer::Play()
{
    if (!HasSong())
        return {};
    // A song opened since the last SongChanged: an audio song is made ready now, a MIDI song
    // takes the device back from an audio song.
    const bool audioSong = audio_ && song_->Audio;
    // Checked again here, so that a song switched without SongChanged still plays on the right
    // path.
    if (audioSong != audioActive_.load() || (audioSong && audio_->FileName() != song_->Audio->FileName)) {
        const QString problem = SongChanged();
        if (!problem.isEmpty())
            return problem;
    }
    if (audioActive_) {
        // The audio player starts from TimePosition, which MoveToPosition and Stop keep in step
        // with it.
        audio_->MoveToPosition(TimePosition.load());
        const QString message = audio_->Play();
        Playing = audio_->Playing.load();
        // The passes are armed only when the audio player really started; its message is returned
        // either way.
        if (Playing.load())
            PlayerTimerTag = kArmed;  // the passes follow the audio song's position
        return message;
    }
    const bool audio = AudioPathActive();
    // With no port to open, Play returns without a message and does not start.
    if (!audio && (MidiOutput.NumDevs() == 0 || !MidiOutput.Open()))
        return {};
    // A release tail still rendering ends first: the synthesizer has one user at a time.
    Halt();
    // startPosition_ and playTempo_ fix the mapping between clock and song time for this run; a
    // later SetLiveTempo leaves it unchanged.
    startPosition_ = TimePosition.load();
    playTempo_ = liveTempo_;
    // At position 0 the song's own events set the channels, so nothing is resent.
    if (startPosition_ != 0)
        SendStartSequence(audio);
    if (audio) {
        // The first pass renders the events sent ahead of their time at once, so the device's
        // queue starts with the song instead of silence: the first note sounds after the
        // device's own latency alone, and the queue still holds the whole lead.
        VSTiLastPutTime = -VSTiLatency.load();
        const QString error = synth_->PrepareStart();
        StartTime = SongClockStart();
        // The audio callback starts the clock once the first block has left the device.
        MidiPlayerDelayStart = synth_->AudioTotalLatencyTime() >= 100 ? 2 : 1;
        Playing = true;
        return error;
    }
    StartTime = SongClockStart();
    Playing = true;
    PlayerTimerTag = kArmed;
    return {};
}

void TMidiPlayer::SendStartSequence(bool audio) noexcept
{
    // The bank goes before the program, so the program is taken from the restored bank; unseen
    // banks (255) are left out.
    for (uint8_t ch = 0; ch < 16; ++ch) {
        const TChasedChannel& chased = ChasedData[ch];
        const auto controller = static_cast<uint8_t>(0xB0 + ch);
        if (chased.BankMSB != 255)
            SendShort(controller, 0, chased.BankMSB, audio);
        if (chased.BankLSB != 255)
            SendShort(controller, 32, chased.BankLSB, audio);
        SendShort(static_cast<uint8_t>(0xC0 + ch), chased.Program, 0, audio);
        SendShort(controller, 7, chased.Volume, audio);
        SendShort(controller, 10, chased.Pan, audio);
        SendShort(controller, 11, chased.Expression, audio);
        SendShort(controller, 91, chased.Reverb, audio);
        SendShort(controller, 93, chased.Chorus, audio);
        SendShort(static_cast<uint8_t>(0xE0 + ch), chased.PitchBendLSB, chased.PitchBendMSB, audio);
    }
}

void TMidiPlayer::SendAllNotesOff(bool audio) noexcept
{
    liveKey_.Forget();
    for (uint8_t ch = 0; ch < 16; ++ch) {
        // Controller 120 is All Sound Off and 123 is All Notes Off, sent on all 16 channels; the
        // live key forgets its moved notes first, as these end every note.
        SendShort(static_cast<uint8_t>(0xB0 + ch), 120, 0, audio);
        SendShort(static_cast<uint8_t>(0xB0 + ch), 123, 0, audio);
    }
}

bool TMidiPlayer::SendShort(uint8_t status, uint8_t data1, uint8_t data2, bool audio) noexcept
{
    // The synthesizer path always reports success; only a port can refuse.
    if (audio) {
        synth_->SendMidiData(status, data1, data2);
        return true;
    }
    return MidiOutput.PutShort(status, data1, data2);
}

void TMidiPlayer::Stop()
{
    if (!HasSong()) {
        Playing = false;
        return;
    }
    if (audioActive_) {
        // Stopped while playing it stays where it is; stopped again it goes back to the start.
        const bool wasPlaying = Playing.exchange(false);
        SetIdle();
        audio_->Stop();
        TimePosition = wasPlaying ? audio_->TimePosition.load() : 0;
        return;
    }
    if (Playing.load()) {
        Playing = false;
        SetIdle();  // from here on no pass uses the output
        const bool audio = AudioPathActive();
        SendAllNotesOff(audio);
        if (audio) {
            // After Stop the synthesizer keeps rendering so that the notes' release is heard; the
            // tail is measured from now and ends after kReleaseTailMs.
            VSTiStartCounter = clock_.NowMs();
            VSTiLastPutTime = 0;
            MidiPlayerFadeout = true;
            PlayerTimerTag = kTailArmed;
        } else if (!GrabMidiDriver.load() && !MidiOutput.SharedWhileOpen()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(MidiOutput.CloseDelayMs()));
            MidiOutput.Close();
        }
        return;
    }
    // Stop while already stopped returns to the song's start, with each track rewound to its first
    // event.
    SetIdle();
    MidiPlayerFadeout = false;
    TimePosition = 0;
    for (int t = 0; t < song_->TrackCount(); ++t) {
        TMyTrack& track = song_->MidiTrack[static_cast<size_t>(t)];
        track.TrkPlayEvent = track.TrkFirstEvent;
    }
}

void TMidiPlayer::MoveToPosition(int32_t NewPosition)
{
    // Positions beyond the end are ignored; 0 and the end itself are accepted.
    if (!HasSong() || NewPosition > song_->SongLength)
        return;
    if (audioActive_) {
        audio_->MoveToPosition(NewPosition);
        return;
    }
    WaitForPassEnd();
    // The table is rebuilt from the song's start, so that it holds the state at the new position.
    InitializeChasedData();
    for (TMyTrack& track : song_->MidiTrack) {
        PtrMidiEvent current = track.TrkFirstEvent;
        // The walk stops on the first event at or after the new position and leaves TrkPlayEvent
        // there, so playback resumes with that event, which is already in the table.
        while (current && current->NextEvent) {
            const PtrMidiEvent next = current->NextEvent;
            ChaseUpdate(ChasedData, *next);
            current = next;
            if (next->TimePosition >= NewPosition)
                break;
        }
        track.TrkPlayEvent = current;
    }
    TimePosition = NewPosition;
}

void TMidiPlayer::PlayerTimerTimer() noexcept
{
    // A MIDI or mirror pass comes first, then possibly a tail pass in the same tick, because a
    // pass that ends in fade-out arms the tail at once.
    int32_t state = kArmed;
    if (PlayerTimerTag.compare_exchange_strong(state, kPassRunning)) {
        stoppedInPass_ = false;
        if (Playing.load() && audioActive_.load())
            MirrorAudioSong();
        else if (Playing.load() && song_)
            DispatchPass();
        if (MidiPlayerFadeout.load()) {
            VSTiStartCounter = clock_.NowMs();
            VSTiLastPutTime = 0;
            PlayerTimerTag = kTailArmed;
        } else {
            // stoppedInPass_, set at the song's end or when the audio song finishes, parks the
            // dispatcher; otherwise the next tick runs another pass.
            PlayerTimerTag = stoppedInPass_ ? kIdle : kArmed;
        }
    }
    state = kTailArmed;
    if (PlayerTimerTag.compare_exchange_strong(state, kTailRunning))
        ReleaseTailPass();
}

int32_t TMidiPlayer::SongMsOfWall(int64_t wall) const noexcept
{
    // Example: from start 10 000 at 125 percent, wall 18 000 gives 10 000 + 8 000 × 125 / 100 = 20
    // 000; WallOfSongMs maps 20 000 back to 18 000.
    return static_cast<int32_t>(startPosition_ + (wall - startPosition_) * playTempo_.load() / 100);
}

int64_t TMidiPlayer::WallOfSongMs(int64_t songMs) const noexcept
{
    return startPosition_ + (songMs - startPosition_) * 100 / playTempo_.load();
}

void TMidiPlayer::DispatchPass() noexcept
{
    const int64_t startTime = StartTime.load();
    // The clock counts from the start position as it was played; the song goes faster or
    // slower than the clock by the evening's tempo.
    const int64_t wall = clock_.NowMs() - startTime;
    const int32_t position = SongMsOfWall(wall);
    TimePosition = position;
    // Playback runs on for kEndOfSongMs past the song's length before it stops in the pass.
    if (position > song_->SongLength + kEndOfSongMs) {
        StopInPass();
        return;
    }
    const bool audio = AudioPathActive();
    // The synthesizer renders ahead by its latency, and in song time the lead grows with the
    // tempo: 200 ms at 150 percent is 300 song ms.
    const int32_t lead = audio ? static_cast<int32_t>(int64_t{VSTiLatency.load()} * playTempo_.load() / 100) : 0;
    const int32_t due = position + lead;
    const bool collect = collectLateness_.load(std::memory_order_relaxed);

    // Only the source tracks plus two more are played, never more tracks than exist.
    const size_t trackCount = std::min(song_->MidiTrack.size(), size_t{song_->NumberOfSourceTracks} + 2);
    for (size_t t = 0; t < trackCount; ++t) {
        TMyTrack& track = song_->MidiTrack[t];
        PtrMidiEvent event = track.TrkPlayEvent;
        while (event && event->TimePosition <= due) {
            if (!SendEvent(*event, audio)) {
                // Counts consecutive failures of the same event; once the count reaches
                // kSendAttempts, the event is reported and passed over.
                failures_ = event == failingEvent_ ? failures_ + 1 : 1;
                failingEvent_ = event;
                if (failures_ < kSendAttempts)
                    return;  // the next tick tries this event again
                Post({TPlayerMessage::EventDropped, static_cast<int32_t>(t), event->TimePosition, event->Command});
                failingEvent_ = nullptr;
            } else if (collect && event->Command != 0xFF) {
                // Events due before the start position (by the synthesizer's lead) were due at the start.
                const int64_t dueMs = WallOfSongMs(std::max(event->TimePosition - lead, startPosition_));
                lateness_.Add(SteadyNs() - (startTime + dueMs) * 1'000'000);
            }
            if (!event->NextEvent)
                break;
            event = event->NextEvent;
            track.TrkPlayEvent = event;  // sent events are never sent again, even if the pass ends early
        }
    }

    // The synthesizer renders by the clock, whatever the song's tempo.
    const auto wallMs = static_cast<int32_t>(wall);
    if (audio && VSTiLastPutTime < wallMs) {
        // Example: last put 40 and wall 45 render milliseconds 41 to 45; last put 40 and wall 200
        // render nothing and jump to 200. At the start the last put is minus the latency, say
        // -150, so wall 3 renders -149 to 3 at once, and the 100 ms check measures from 0, so this
        // lead never counts as a stall.
        if (wallMs - std::max(VSTiLastPutTime, 0) < 100)
            PutAudio(VSTiLastPutTime + 1, wallMs, position);
        VSTiLastPutTime = wallMs;  // a stall of 100 ms or more skips the missed audio
    }
}

bool TMidiPlayer::SendEvent(const TypMidiEvent& event, bool audio) noexcept
{
    if (event.Command < 0xF0) {
        uint8_t data1 = event.Value[0];
        liveKey_.Map(event.Command, data1, event.Value[1]);
        if (!SendShort(event.Command, data1, event.Value[1], audio))
            return false;
        ChaseUpdate(ChasedData, event);
        return true;
    }
    if ((event.Command != 0xF0 && event.Command != 0xF7) || event.DLength <= 0)
        return true;  // meta events and empty system-exclusive messages send nothing
    // DLength counts the bytes after the status; length adds the status byte and never reads past
    // Meta.
    const size_t length = std::min(static_cast<size_t>(event.DLength), event.Meta.size()) + 1;
    if (length > longMessage_.size())
        return false;
    // The synthesizer always gets a complete message; a port gets the event as stored.
    longMessage_[0] = audio ? 0xF0 : event.Command;
    std::memcpy(longMessage_.data() + 1, event.Meta.data(), length - 1);
    if (audio) {
        synth_->SendSysex(longMessage_.data(), length);
        return true;
    }
    return MidiOutput.PutLong(longMessage_.data(), length);
}

void TMidiPlayer::PutAudio(int64_t fromMs, int64_t toMs, int32_t songTime) noexcept
{
    const uint32_t rate = synth_->SampleRate();
    for (int64_t m = fromMs; m <= toMs; ++m) {
        // One render call per millisecond. The first failure ends the run, and only the first
        // failure of a series is posted.
        const TPutResult result = synth_->PutNewData(FramesOfMillisecond(m, rate));
        if (result != TPutResult::Ok) {
            if (!audioFailing_) {
                Post({result == TPutResult::QueueFull ? TPlayerMessage::SynthQueueFull : TPlayerMessage::SynthRenderFailed,
                      0, songTime, 0});
            }
            audioFailing_ = true;
            return;
        }
    }
    audioFailing_ = false;
}

void TMidiPlayer::StopInPass() noexcept
{
    Playing = false;
    const bool audio = AudioPathActive();
    SendAllNotesOff(audio);
    if (audio)
        MidiPlayerFadeout = true;
    stoppedInPass_ = true;
    Post({TPlayerMessage::SongEnded, 0, TimePosition.load(), 0});
}

void TMidiPlayer::ReleaseTailPass() noexcept
{
    // The tail ends when the synthesizer is no longer the output or when fade-out was cleared, as
    // Halt does.
    if (!AudioPathActive() || !MidiPlayerFadeout.load()) {
        MidiPlayerFadeout = false;
        PlayerTimerTag = kIdle;
        return;
    }
    // VSTiTimeCounter is the time in milliseconds since the tail began; rendering continues from
    // VSTiLastPutTime, which was reset to 0 when the tail was armed.
    VSTiTimeCounter = clock_.NowMs() - VSTiStartCounter;
    if (VSTiTimeCounter >= kReleaseTailMs) {
        MidiPlayerFadeout = false;
        PlayerTimerTag = kIdle;
        return;
    }
    PutAudio(VSTiLastPutTime + 1, VSTiTimeCounter, TimePosition.load());
    VSTiLastPutTime = static_cast<int32_t>(VSTiTimeCounter);
    PlayerTimerTag = kTailArmed;
}

void TMidiPlayer::AudioBlockPlayed() noexcept
{
    int32_t delay = MidiPlayerDelayStart.load();
    // Counts down once per played block; compare_exchange_weak retries on contention or a spurious
    // failure, and only the step from 1 to 0 starts the clock.
    while (delay >= 1) {
        if (MidiPlayerDelayStart.compare_exchange_weak(delay, delay - 1)) {
            // StartTime is taken again here, so the song clock begins when sound actually leaves;
            // the passes are armed only from kIdle, so a Stop in between is not overridden.
            if (delay == 1 && Playing.load()) {
                StartTime = SongClockStart();
                int32_t idle = kIdle;
                PlayerTimerTag.compare_exchange_strong(idle, kArmed);
            }
            return;
        }
    }
}

void TMidiPlayer::Post(const TPlayerMessage& message) noexcept
{
    // Never blocks the dispatcher thread; when the queue is full, the message is counted as lost
    // instead.
    if (!messages_.Push(message))
        lostMessages_.fetch_add(1);
}

void TMidiPlayer::DrainMessages(const std::function<void(const TPlayerMessage&)>& handler)
{
    TPlayerMessage message;
    while (messages_.Pop(message)) {
        // A song that ended in a pass leaves the port open because closing waits; the UI thread
        // closes it here under the same conditions as Stop.
        if (message.Kind == TPlayerMessage::SongEnded && !Playing.load() && !UseVSTi.load() && !GrabMidiDriver.load() &&
            !MidiOutput.SharedWhileOpen()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(MidiOutput.CloseDelayMs()));
            MidiOutput.Close();
        }
        if (handler)
            handler(message);
    }
}

}  // namespace kantiro
