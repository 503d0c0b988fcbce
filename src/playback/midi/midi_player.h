#pragma once

#include "midi/chased_data.h"
#include "clock.h"
#include "midi/lateness_stats.h"
#include "midi/live_key.h"
#include "midi/player_message.h"
#include "spsc_ring.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kantiro {

struct TSettings;
struct TSong;
struct TypMidiEvent;
class TAudioSongPlayer;
class TDispatcherThread;
class TMidiOutput;
class TSynthOutput;
class IAudioFeedDevice;

// Plays the song: a dispatcher thread wakes every millisecond and sends each event whose
// TimePosition has come, to a MIDI port or to the software synthesizer, which it also feeds
// with rendered audio.
//
// The owner (the main window, or the tool) calls FormCreate once, then Play, Stop and
// MoveToPosition from its thread, reads Playing, TimePosition and SongLength() whenever it
// likes, and calls DrainMessages regularly (a 30 ms timer).
//
// Thread safety: Play, Stop, MoveToPosition, the set-up calls and DrainMessages belong to one
// owner thread (the UI). PlayerTimerTimer runs on the dispatcher thread (or a test's thread),
// AudioBlockPlayed on the audio device's thread. Shared state is atomic: Playing, TimePosition,
// StartTime, UseVSTi, VSTiLatency, GrabMidiDriver, MidiPlayerDelayStart, MidiPlayerFadeout and
// the dispatcher state PlayerTimerTag (99 idle, 0 armed, 1 pass running, 2 release tail armed,
// 3 release-tail pass running). A pass touches the song only while Playing; the owner changes
// the song's event lists or play pointers only while stopped and after WaitForPassEnd().
class TMidiPlayer {
public:
    // One selectable output: a port, or the software synthesizer.
    struct TDeviceList {
        int32_t DeviceID = 0;
        QString Name;
        bool VSTi = false;
        uint32_t VSTiHandle = 0;
        uint32_t VSTiUniqueID = 0;
    };

    static constexpr int32_t kIdle = 99;
    static constexpr int32_t kArmed = 0;
    static constexpr int32_t kPassRunning = 1;
    static constexpr int32_t kTailArmed = 2;
    static constexpr int32_t kTailRunning = 3;
    static constexpr int32_t kEndOfSongMs = 2500;
    static constexpr int32_t kReleaseTailMs = 3500;
    static constexpr int kSendAttempts = 3;  // passes an event may fail in before it is dropped
    static constexpr int32_t kSynthDeviceID = 100;

    TMidiPlayer(TMidiOutput& output, const IClock& clock);
    ~TMidiPlayer();
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    // Lists the system's MIDI ports in MidiOutputList. Without any port it clears the stored
    // output name and returns the message to show; otherwise returns an empty text.
    QString FormCreate(TSettings& settings);
    // Lists the ports anew (a device plugged in or a JACK server started since), keeping the
    // synthesizer's entry; only while stopped. The port in use stays chosen by its name.
    void RefreshOutputs();
    // Before playing: when the port in use is no longer the one named `wanted` (unplugged,
    // renumbered), the ports are listed anew and `wanted` chosen (else the first). False when
    // there is no port at all.
    bool EnsureOutput(const QString& wanted);
    // The name of the output in use, empty when none is chosen.
    QString CurrentOutputName() const;
    // Runs PlayerTimerTimer every millisecond on a thread of its own until the player is
    // destroyed. Tests leave it off and call PlayerTimerTimer themselves.
    void StartDispatcher();
    // Ends the dispatcher thread (after its last pass); the destructor does so as well.
    void StopDispatcher();
    bool DispatcherRealTime() const;

    // The song to play (may be null). Only while stopped.
    void SetSong(TSong* song);
    // Audio songs: while the song is one (TSong::Audio), `audio` plays it on `device` (the
    // software synthesizer's audio device, opened for it also when the synthesizer is not the
    // output) and this player drives it: Play, Stop and MoveToPosition go to it, Playing and
    // TimePosition follow it (song time, also under a tempo change), no MIDI goes out.
    void SetAudioSongPlayer(TAudioSongPlayer* audio, IAudioFeedDevice* device);
    // After a song was opened, or its key or tempo changed: an audio song's file is made
    // ready (opened, the device attached) and its key and tempo applied, live while it plays.
    // Returns a message for the user when it cannot be played, else an empty text.
    QString SongChanged();
    bool AudioSongActive() const { return audioActive_; }
    // The evening's key (semitones, -6..+6) and tempo (percent, 50..150) on top of what the song
    // holds: a MIDI song's notes move from the next note-on (those sounding end at their own
    // pitch, the drums never move), an audio song is pitch-shifted. A MIDI song takes a new
    // tempo from its next Play (its clock runs that much faster or slower, the synthesizer still
    // renders in real time); an audio song is stretched at once.
    void SetLiveKey(int semitones);
    void SetLiveTempo(int percent);
    int LiveKey() const { return liveKey_.Semitones(); }
    // How audio songs sound: the loudness they are brought to (or none) and the stretcher's
    // engine, from the settings.
    void SetAudioSongSettings(const TSettings& settings);
    // The volume control's value (0..130) for audio songs, as the synthesizer takes it.
    void SetAudioSongVolume(int VolumeValue);
    int LiveTempo() const { return liveTempo_; }
    // The software synthesizer (may be null). Only while stopped.
    void SetSynth(TSynthOutput* synth);
    // The synthesizer entry of the output list, added once it has loaded.
    void AddSynthEntry(const QString& name);
    // Makes an entry of MidiOutputList the output (only while stopped): the synthesizer, or a
    // port by its device number. False when the port cannot be selected.
    bool SelectOutput(const TDeviceList& entry);
    // Selects the entry named `name` (the last one of that name), else the first entry;
    // returns the chosen name, empty when the list is empty (then nothing is selected).
    QString SelectOutputByName(const QString& name);

    void InitializeChasedData();
    // Starts playback at TimePosition. The caller checks Playing first. Returns a message for the
    // user when the synthesizer could not be made ready (playback starts regardless), else an
    // empty text.
    QString Play();
    // Stops playback; when already stopped, rewinds to the start.
    void Stop();
    // Sets the play position in ms without sending anything; ignored beyond the song's end.
    void MoveToPosition(int32_t NewPosition);
    // One tick of the dispatcher: a dispatch pass or a release-tail pass when armed.
    // Never allocates, locks or blocks.
    void PlayerTimerTimer() noexcept;
    // Returns once no pass is running (the state is neither 1 nor 3).
    void WaitForPassEnd() const;
    // Ends a release tail and brings the dispatcher to rest until the next Play, so that the
    // synthesizer may be exchanged. Only while stopped.
    void Halt();
    // Called by the audio device's callback for every block it plays: counts
    // MidiPlayerDelayStart down and starts the song clock when it reaches 0.
    void AudioBlockPlayed() noexcept;
    // Hands every message of the dispatcher to `handler` (on the owner's thread). Also closes
    // the port after the song ended by itself, unless GrabMidiDriver.
    void DrainMessages(const std::function<void(const TPlayerMessage&)>& handler);
    // The texts an audio song's player has to say (a damaged stretch, a gap), on the owner's
    // thread; nothing while no audio song is the song.
    void DrainAudioSongMessages(const std::function<void(const QString&)>& show);
    // Messages lost because the queue was full.
    uint32_t LostMessages() const { return lostMessages_.load(); }

    int32_t SongLength() const;
    bool AudioPathActive() const;
    // Lateness of the sent events against their due time, measured with the monotonic clock
    // (meaningful with the system clock only).
    TLatenessStats& Lateness() { return lateness_; }
    void SetCollectLateness(bool collect) { collectLateness_ = collect; }

    TMidiOutput& MidiOutput;
    TChasedData ChasedData{};
    std::vector<TDeviceList> MidiOutputList;
    int32_t MidiOutputListElm = 0;
    std::atomic<int32_t> MidiPlayerDelayStart{0};
    std::atomic<bool> MidiPlayerFadeout{false};
    std::atomic<bool> Playing{false};
    std::atomic<int64_t> StartTime{0};
    std::atomic<int32_t> TimePosition{0};
    std::atomic<bool> UseVSTi{false};
    std::atomic<int32_t> VSTiLatency{0};
    std::atomic<bool> GrabMidiDriver{false};
    std::atomic<int32_t> PlayerTimerTag{kIdle};
    // Audio feed (dispatcher thread while playing; Play and Stop set them while idle).
    int32_t VSTiLastPutTime = 0;
    int64_t VSTiStartCounter = 0;
    int64_t VSTiTimeCounter = 0;

private:
    // Fills MidiOutputList with the ports, sorted, and the synthesizer entry it had; returns
    // the number of ports the system reports.
    int ListPorts();
    void DispatchPass() noexcept;
    void ReleaseTailPass() noexcept;
    bool SendEvent(const TypMidiEvent& event, bool audio) noexcept;
    bool SendShort(uint8_t status, uint8_t data1, uint8_t data2, bool audio) noexcept;
    void SendStartSequence(bool audio) noexcept;
    void SendAllNotesOff(bool audio) noexcept;
    void PutAudio(int64_t fromMs, int64_t toMs, int32_t songTime) noexcept;
    void StopInPass() noexcept;
    void SetIdle();
    void Post(const TPlayerMessage& message) noexcept;
    bool HasSong() const;
    int64_t SongClockStart() const noexcept;

    void ApplyAudioKeyAndTempo();
    void MirrorAudioSong() noexcept;

    const IClock& clock_;
    TSong* song_ = nullptr;
    TAudioSongPlayer* audio_ = nullptr;
    IAudioFeedDevice* device_ = nullptr;
    std::atomic<bool> audioActive_{false};
    TLiveKey liveKey_;
    int liveTempo_ = 100;
    int audioVolume_ = 100;
    TSynthOutput* synth_ = nullptr;
    std::unique_ptr<TDispatcherThread> dispatcher_;
    TSpscRing<TPlayerMessage> messages_{256};
    std::atomic<uint32_t> lostMessages_{0};
    std::vector<uint8_t> longMessage_;  // system-exclusive bytes being sent
    const TypMidiEvent* failingEvent_ = nullptr;
    int failures_ = 0;
    bool stoppedInPass_ = false;
    int32_t startPosition_ = 0;  // TimePosition at Play
    std::atomic<int> playTempo_{100};  // the MIDI song's tempo in percent since Play
    // The song's milliseconds after `wall` milliseconds of the clock since the song's start
    // position was played, and back.
    int32_t SongMsOfWall(int64_t wall) const noexcept;
    int64_t WallOfSongMs(int64_t songMs) const noexcept;
    bool audioFailing_ = false;
    TLatenessStats lateness_;
    std::atomic<bool> collectLateness_{false};
};

}  // namespace kantiro
