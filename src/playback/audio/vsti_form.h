#pragma once

#include "audio/audio_devices.h"
#include "audio/audio_feed.h"
#include "audio/drift_resampler.h"
#include "spsc_ring.h"
#include "synth/synth_output.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class RtAudio;

namespace kantiro {

struct TSettings;
class TFluidSynth;
class TMidiPlayer;
class TSoundFontLoader;

// The software synthesizer's audio path: FluidSynth renders at 44,100 Hz in the player's
// millisecond slices into a lock-free ring; the audio device's callback (RtAudio) plays the
// ring, converting to the device's rate while following the drift between the two clocks
// (TDriftResampler), and starts the player's clock.
//
// Start-up, as the windows do it: FormCreate (lists the devices and chooses one by the stored
// name), then, when the synthesizer is enabled, 100 ms after the window shows: SetupAudio,
// StartLoading (on a worker; poll LoadProgress/LoadFinished from a timer for the progress
// window with the caption " Software-Synthesizer wird geladen ....") and FinishLoading, which
// adds the synthesizer to the player's output list. SetVolume takes the volume control's value.
//
// Thread safety: everything public runs on the UI thread, except the TSynthOutput operations,
// which the player calls on its dispatcher (see TSynthOutput). The audio callback runs on the
// device's thread and touches only the ring, the resampler, the underrun counter and the
// player's start atomics. FinishLoading and the destructor need the player stopped.
class TVSTiForm final : public TSynthOutput, public IAudioFeedDevice {
public:
    using TDeviceList = TAudioDevice;
    static constexpr uint32_t kSynthRate = 44100;
    static constexpr uint32_t kBlockFrames = 256;  // frames per callback asked of the device
    // What the synthesizer is called in the output list and in the messages.
    static QString SynthName() { return QStringLiteral("Software-Synthesizer"); }
    static QString LoadingCaption()
    {
        return QCoreApplication::translate("TVSTiForm", " Software-Synthesizer wird geladen ....");
    }

    explicit TVSTiForm(TMidiPlayer& player);
    ~TVSTiForm() override;
    TVSTiForm(const TVSTiForm&) = delete;
    TVSTiForm& operator=(const TVSTiForm&) = delete;

    // Lists the audio devices and chooses the one named settings.AudioOutDeviceName, else the
    // first (whose name is then stored in the settings). Without devices VSTiEnabled is cleared.
    void FormCreate(TSettings& settings);
    // The same with the devices listed beforehand (on a worker: TSoundSystemStart).
    void FormCreate(TSettings& settings, std::vector<TDeviceList> devices);
    // Lists the audio devices anew (a USB interface plugged in, a JACK server started since);
    // the device in use keeps being chosen by its name.
    void RefreshDevices();
    // Opens the chosen device and starts its output. Returns the message for the user of the failing
    // step, empty on success.
    QString SetupAudio();
    // Moves the output to another device; the synthesizer keeps its state and playback goes on.
    QString SwitchAudioDevice(int32_t NewAudioDeviceID);

    // Starts loading the SoundFont into a new synthesizer on a worker thread.
    void StartLoading(const QString& soundFontFile);
    int LoadProgress() const;
    bool LoadFinished() const;
    // Takes the loaded synthesizer into use and adds it to the player's output list. Returns
    // the message for the user when loading failed (the MIDI ports stay usable), else empty.
    QString FinishLoading();
    // Loads synchronously (for the tool): StartLoading + FinishLoading.
    QString LoadSoundFont(const QString& soundFontFile);

    // The volume control's value 0..130, applied through the gain curve.
    void SetVolume(int VolumeValue);
    // Audio frames the device wanted while playing but the ring did not have (read and reset).
    uint64_t TakeUnderruns() { return underruns_.exchange(0); }
    // While an audio song is attached its frames take the synthesizer's place on the device
    // (audio/audio_feed.h); it is told the device's rate now and whenever the device opens
    // anew. Null detaches it and returns once the callback no longer uses the old one; detach
    // before the feed is destroyed.
    void SetAudioFeed(IAudioFeed* feed) override;
    QString EnsureAudioOpen() override;
    // Milliseconds of audio queued for the device (a snapshot).
    double QueuedMs() const { return static_cast<double>(ring_.Readable() / 2) * 1000.0 / kSynthRate; }

    // TSynthOutput
    bool VSTiLoaded() const override { return loaded_.load(); }
    uint32_t SampleRate() const override { return kSynthRate; }
    int32_t AudioTotalLatencyTime() const override { return totalLatency_.load(); }
    void SendMidiData(uint8_t MidiCommand, uint8_t Data1, uint8_t Data2) noexcept override;
    void SendSysex(const uint8_t* data, size_t length) noexcept override;
    TPutResult PutNewData(uint32_t frames) noexcept override;
    QString PrepareStart() override;

    std::vector<TDeviceList> AudioOutDeviceList;
    int32_t AudioOutDeviceListElm = 0;
    int32_t AudioOutDeviceID = 0;
    uint32_t AudioBufferTime = 0;     // ms of silence queued in front when playback starts
    uint32_t AudioLatencyTime = 0;    // ms the device reports
    uint32_t AudioUpdatePeriod = 0;   // ms of one device block
    uint32_t DeviceSampleRate = 0;
    uint32_t AudioLatencySamples = 0;
    QString AudioHintString;
    std::atomic<bool> AudioPlaying{false};

private:
    static int Callback(void* output, void* input, unsigned frames, double time, unsigned status, void* self);
    void Play(float* output, unsigned frames) noexcept;
    void CloseStream();
    const TDeviceList* Device(int32_t id) const;

    TMidiPlayer& player_;
    std::unique_ptr<RtAudio> audio_;
    std::unique_ptr<TFluidSynth> synth_;
    std::unique_ptr<TSoundFontLoader> loader_;
    std::atomic<bool> loaded_{false};
    std::atomic<int32_t> totalLatency_{0};
    std::atomic<float> volume_{1.0f};
    TSpscRing<float> ring_;
    std::atomic<uint64_t> discardUpTo_;
    std::atomic<uint64_t> underruns_{0};
    std::vector<float> render_;  // one slice rendered by the dispatcher
    TDriftResampler resampler_;  // set up while the stream is closed, then the callback's alone
    std::atomic<IAudioFeed*> feed_{nullptr};
    std::atomic<bool> inFeed_{false};  // the callback is using the feed
    uint32_t blockFrames_ = kBlockFrames;
    uint32_t latencyFrames_ = 0;
};

}  // namespace kantiro
