#include "audio/vsti_form.h"

#include "audio/audio_feed.h"
#include "synth/fluid_synth.h"
#include "synth/gain_curve.h"
#include "midi/midi_player.h"
#include "audio/rtaudio_api.h"
#include "synth/soundfont.h"

#include "settings/settings.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr uint64_t kNoDiscard = std::numeric_limits<uint64_t>::max();
constexpr uint32_t kRenderFrames = 4096;
// PulseAudio keeps two seconds queued unless told otherwise; the player leads by its own
// silence, so a short device queue is enough.
constexpr uint32_t kPulseLatencyMs = 20;
// Below -100 dB of full scale nothing is heard any more.
constexpr float kSilentLevel = 1e-5f;
// Below the dispatcher, which fills the queue that the callback empties.
constexpr int kCallbackPriority = 60;

}  // namespace

TVSTiForm::TVSTiForm(TMidiPlayer& player)
    : player_(player), ring_(size_t{2} * kSynthRate * 2), discardUpTo_(kNoDiscard), render_(size_t{kRenderFrames} * 2)
{
}

TVSTiForm::~TVSTiForm()
{
    if (player_.Playing)
        player_.Stop();
    player_.Halt();
    player_.SetSynth(nullptr);
    CloseStream();
    loader_.reset();
    loaded_ = false;
    synth_.reset();
}

const TVSTiForm::TDeviceList* TVSTiForm::Device(int32_t id) const
{
    const TDeviceList* found = nullptr;
    for (const TDeviceList& device : AudioOutDeviceList) {
        if (device.DeviceID == id)
            found = &device;
    }
    return found;
}

void TVSTiForm::FormCreate(TSettings& settings)
{
    FormCreate(settings, ListAudioDevices());
}

void TVSTiForm::FormCreate(TSettings& settings, std::vector<TDeviceList> devices)
{
    AudioOutDeviceList = std::move(devices);
    AudioOutDeviceListElm = static_cast<int32_t>(AudioOutDeviceList.size());
    if (AudioOutDeviceList.empty()) {
        settings.VSTiEnabled = false;
        return;
    }
    const TDeviceList* chosen = nullptr;
    for (const TDeviceList& device : AudioOutDeviceList) {
        if (device.Name == settings.AudioOutDeviceName)
            chosen = &device;
    }
    if (!chosen) {
        chosen = &AudioOutDeviceList.front();
        settings.AudioOutDeviceName = chosen->Name;
    }
    AudioOutDeviceID = chosen->DeviceID;
}

void TVSTiForm::RefreshDevices()
{
    const TDeviceList* current = Device(AudioOutDeviceID);
    const QString name = current ? current->Name : QString();
    AudioOutDeviceList = ListAudioDevices();
    AudioOutDeviceListElm = static_cast<int32_t>(AudioOutDeviceList.size());
    for (const TDeviceList& device : AudioOutDeviceList)
        if (device.Name == name)
            AudioOutDeviceID = device.DeviceID;
}

void TVSTiForm::CloseStream()
{
    AudioPlaying = false;
    if (!audio_)
        return;
    try {
        // Given up, the stream's queued audio is dropped rather than played out: waiting for it
        // would hold the program's end (and the next start on the same device) back.
        if (audio_->isStreamRunning())
            audio_->abortStream();
        if (audio_->isStreamOpen())
            audio_->closeStream();
    } catch (const RtAudioError&) {
        // The device is given up either way.
    }
    audio_.reset();
}

QString TVSTiForm::SetupAudio()
{
    CloseStream();
    const TDeviceList* device = Device(AudioOutDeviceID);
    if (!device)
        //: Audiogerät → audio device; "Software-Synthesizer" is the name of the output and stays as it is
        return QCoreApplication::translate("TVSTiForm", "Es ist kein Audiogerät ausgewählt.");
    if (device->Api == TAudioApi::Pulse)
        setenv("PULSE_LATENCY_MSEC", std::to_string(kPulseLatencyMs).c_str(), 0);
    unsigned frames = kBlockFrames;
    try {
        audio_ = std::make_unique<RtAudio>(RtApi(device->Api));
        audio_->showWarnings(false);
        DeviceSampleRate = ChooseDeviceSampleRate(0, device->MinRate, device->MaxRate);
        RtAudio::StreamParameters parameters;
        parameters.deviceId = device->ApiIndex;
        parameters.nChannels = 2;
        RtAudio::StreamOptions options;
        options.streamName = "Kantiro 4";
        // Real-time priority where the system allows it; RtAudio falls back to normal otherwise.
        options.flags = RTAUDIO_SCHEDULE_REALTIME;
        options.priority = kCallbackPriority;
        audio_->openStream(&parameters, nullptr, RTAUDIO_FLOAT32, DeviceSampleRate, &frames, &TVSTiForm::Callback,
                           this, &options);
        DeviceSampleRate = audio_->getStreamSampleRate();
    } catch (const RtAudioError& error) {
        audio_.reset();
        return QCoreApplication::translate("TVSTiForm", "Das Audiogerät \"%1\" lässt sich nicht starten: %2")
            .arg(device->Name, AudioErrorText(error.getType(), error.getMessage()));
    }
    if (!resampler_.Setup(kSynthRate, DeviceSampleRate, frames)) {
        CloseStream();
        return QCoreApplication::translate(
                   "TVSTiForm", "Das Audiogerät \"%1\" läuft mit %2 Hz; in diese Abtastrate lässt sich nicht umrechnen.")
            .arg(device->Name)
            .arg(DeviceSampleRate);
    }
    AudioUpdatePeriod = static_cast<uint32_t>(std::ceil(frames * 1000.0 / DeviceSampleRate));
    AudioLatencyTime = static_cast<uint32_t>(std::max(0L, audio_->getStreamLatency()) * 1000 / DeviceSampleRate);
    // The queue in front must cover one device block plus the dispatcher's irregularity, and
    // with PulseAudio the bursts in which it asks for its whole queue; the frames the resampler
    // reads ahead come on top, so that they take nothing from that margin.
    AudioBufferTime = 2 * AudioUpdatePeriod + 1;
    if (device->Api == TAudioApi::Pulse)
        AudioBufferTime = std::max(AudioBufferTime, kPulseLatencyMs + AudioUpdatePeriod + 1);
    AudioBufferTime += static_cast<uint32_t>(std::ceil(resampler_.DelayFrames() * 1000.0 / kSynthRate));
    totalLatency_ = static_cast<int32_t>(AudioBufferTime + AudioLatencyTime);
    AudioLatencySamples = AudioBufferTime * kSynthRate / 1000;
    AudioHintString =
        QCoreApplication::translate("TVSTiForm", "Blockgröße: %1 Frames\rAudioLatencyTime: %2\rAudioUpdatePeriod: %3\r"
                                                 "AudioBufferTime: %4\rDeviceSampleRate: %5")
            .arg(frames)
            .arg(AudioLatencyTime)
            .arg(AudioUpdatePeriod)
            .arg(AudioBufferTime)
            .arg(DeviceSampleRate);
    // The silence in front is the whole delay from the ring to the device: the resampler holds
    // its share, and the block played while the clock starts takes its share.
    resampler_.SetFillTarget(AudioLatencySamples - resampler_.DelayFrames() - resampler_.Step() * frames / 2);
    resampler_.Restart();
    blockFrames_ = frames;
    latencyFrames_ = static_cast<uint32_t>(std::max(0L, audio_->getStreamLatency()));
    if (IAudioFeed* feed = feed_.load())
        feed->DeviceOpened(DeviceSampleRate, blockFrames_, latencyFrames_);
    try {
        audio_->startStream();
    } catch (const RtAudioError& error) {
        return QCoreApplication::translate("TVSTiForm", "Fehler beim Starten der Audioausgabe: %1")
            .arg(AudioErrorText(error.getType(), error.getMessage()));
    }
    AudioPlaying = true;
    return {};
}

QString TVSTiForm::SwitchAudioDevice(int32_t NewAudioDeviceID)
{
    if (!Device(NewAudioDeviceID))
        return QCoreApplication::translate("TVSTiForm", "Das Audiogerät %1 gibt es nicht.").arg(NewAudioDeviceID);
    AudioOutDeviceID = NewAudioDeviceID;
    return SetupAudio();
}

void TVSTiForm::StartLoading(const QString& soundFontFile)
{
    loader_ = std::make_unique<TSoundFontLoader>(soundFontFile, kSynthRate);
}

int TVSTiForm::LoadProgress() const
{
    return loader_ ? loader_->Progress() : 0;
}

bool TVSTiForm::LoadFinished() const
{
    return !loader_ || loader_->Finished();
}

QString TVSTiForm::FinishLoading()
{
    if (!loader_)
        return QCoreApplication::translate("TVSTiForm", "Es wird keine SoundFont geladen.");
    std::unique_ptr<TFluidSynth> synth = loader_->TakeSynth();
    const QString error = loader_->Error();
    loader_.reset();
    if (!synth)
        return error;
    player_.Halt();
    loaded_ = false;
    synth_ = std::move(synth);
    synth_->SetGain(volume_.load());
    loaded_ = true;
    player_.SetSynth(this);
    player_.AddSynthEntry(SynthName());
    return {};
}

QString TVSTiForm::LoadSoundFont(const QString& soundFontFile)
{
    StartLoading(soundFontFile);
    return FinishLoading();
}

void TVSTiForm::SetVolume(int VolumeValue)
{
    volume_ = VolumeGain(VolumeValue);
    if (synth_)
        synth_->SetGain(volume_.load());
}

QString TVSTiForm::EnsureAudioOpen()
{
    return AudioPlaying.load() ? QString() : SetupAudio();
}

void TVSTiForm::SetAudioFeed(IAudioFeed* feed)
{
    // Not yet attached, so no callback uses it while it learns the device.
    if (feed && audio_ && audio_->isStreamOpen())
        feed->DeviceOpened(DeviceSampleRate, blockFrames_, latencyFrames_);
    feed_.store(feed);
    while (inFeed_.load())
        std::this_thread::yield();
}

void TVSTiForm::SendMidiData(uint8_t MidiCommand, uint8_t Data1, uint8_t Data2) noexcept
{
    if (synth_)
        synth_->SendMidiData(MidiCommand, Data1, Data2);
}

void TVSTiForm::SendSysex(const uint8_t* data, size_t length) noexcept
{
    if (synth_)
        synth_->SendSysex(data, length);
}

TPutResult TVSTiForm::PutNewData(uint32_t frames) noexcept
{
    if (!AudioPlaying.load(std::memory_order_relaxed))
        return TPutResult::Ok;
    if (!synth_ || size_t{frames} * 2 > render_.size() || !synth_->Render(render_.data(), frames))
        return TPutResult::RenderFailed;
    return ring_.Write(render_.data(), size_t{frames} * 2) == size_t{frames} * 2 ? TPutResult::Ok
                                                                                  : TPutResult::QueueFull;
}

QString TVSTiForm::PrepareStart()
{
    if (!synth_)
        return {};
    // What still rings from before (a release tail, the reverb) is rendered away, up to a
    // second; a synthesizer that is silent already is done after one block.
    for (uint32_t left = kSynthRate; left > 0;) {
        const uint32_t frames = std::min(left, kRenderFrames);
        if (!synth_->Render(render_.data(), frames))
            return QCoreApplication::translate("TVSTiForm", "\"Software-Synthesizer\" Renderfehler beim Start.");
        left -= frames;
        const auto [quietest, loudest] = std::minmax_element(render_.begin(), render_.begin() + frames * 2);
        if (std::max(-*quietest, *loudest) < kSilentLevel)
            break;
    }
    // Whatever is still queued goes; the player's first pass fills the queue with the song.
    discardUpTo_ = ring_.WritePosition();
    return {};
}

int TVSTiForm::Callback(void* output, void*, unsigned frames, double, unsigned, void* self)
{
    static_cast<TVSTiForm*>(self)->Play(static_cast<float*>(output), frames);
    return 0;
}

void TVSTiForm::Play(float* output, unsigned frames) noexcept
{
    inFeed_.store(true);
    if (IAudioFeed* feed = feed_.load()) {
        feed->Fill(output, frames);
        inFeed_.store(false);
        return;
    }
    inFeed_.store(false);
    const uint64_t discard = discardUpTo_.exchange(kNoDiscard);
    if (discard != kNoDiscard) {
        ring_.DiscardUpTo(discard);
        resampler_.Restart();
    }
    const bool expected = (player_.Playing.load() && player_.MidiPlayerDelayStart.load() == 0) ||
                          player_.MidiPlayerFadeout.load();
    const size_t missing = resampler_.Play(ring_, output, frames, expected);

    if (expected && missing > 0)
        underruns_.fetch_add(missing, std::memory_order_relaxed);
    player_.AudioBlockPlayed();
}

}  // namespace kantiro
