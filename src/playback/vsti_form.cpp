/*
 * Owns the software synthesizer, its SoundFont loader and the RtAudio output stream, and serves
 * the player as its TSynthOutput. On the player's pass thread, PutNewData renders the synthesizer
 * into render_ and writes it to ring_. On RtAudio's thread, Callback hands each device block to
 * Play. Play reads ring_, resamples linearly from kSynthRate to the device rate, nudges that rate
 * to hold the queue near its target and counts missing frames. FormCreate picks the device,
 * SetupAudio opens the stream and FinishLoading installs a loaded synthesizer in the player.
 * PrepareStart clears ring_ through discardUpTo_, which Play takes up on its next block.
 */
#include "vsti_form.h"

#include "fluid_synth.h"
#include "gain_curve.h"
#include "midi_player.h"
#include "rtaudio_api.h"
#include "soundfont.h"

#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kantiro {

namespace {

// Marks discardUpTo_ as holding no request; Play exchanges this value in, so each request is acted
// on once.
constexpr uint64_t kNoDiscard = std::numeric_limits<uint64_t>::max();
// Frames that render_ holds: PutNewData returns RenderFailed for more, and PrepareStart renders
// its second in pieces of this size.
constexpr uint32_t kRenderFrames = 4096;
// PulseAudio keeps two seconds queued unless told otherwise; the player leads by its own
// silence, so a short device queue is enough.
constexpr uint32_t kPulseLatencyMs = 20;
// Below the dispatcher, which fills the queue that the callback empties.
constexpr int kCallbackPriority = 60;
// Largest correction of the rate for clock drift (sound cards stay well within 0.1 %), and the
// time over which a deviation of the queue is made up.
constexpr double kMaxDrift = 0.005;
// If kSynthRate is 44,100, a queue 441 frames above its target asks for 441 / (2 × 44,100) = 0.5 %
// more speed, which is exactly kMaxDrift.
constexpr double kDriftCorrectionSeconds = 2.0;

}  // namespace

// ring_ holds two seconds of stereo float frames and render_ one render piece; no discard is
// pending at first.
TVSTiForm::TVSTiForm(TMidiPlayer& player)
    : player_(player), ring_(size_t{2} * kSynthRate * 2), discardUpTo_(kNoDiscard), render_(size_t{kRenderFrames} * 2)
{
}

TVSTiForm::~TVSTiForm()
{
    // Playback stops and the player is detached before the stream closes, so no pass calls in any
    // more; CloseStream runs before the members go, so Callback no longer runs against them.
    if (player_.Playing)
        player_.Stop();
    player_.Halt();
    player_.SetSynth(nullptr);
    CloseStream();
    loader_.reset();
    loaded_ = false;
    synth_.reset();
}

// Linear search by DeviceID: null if none matches, the last match if several do. The pointer
// points into AudioOutDeviceList and goes stale when that list is assigned anew.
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
    AudioOutDeviceList = ListAudioDevices();
    AudioOutDeviceListElm = static_cast<int32_t>(AudioOutDeviceList.size());
    // With no device at all, the synthesizer is switched off in the settings and AudioOutDeviceID
    // keeps its value.
    if (AudioOutDeviceList.empty()) {
        settings.VSTiEnabled = false;
        return;
    }
    const TDeviceList* chosen = nullptr;
    for (const TDeviceList& device : AudioOutDeviceList) {
        if (device.Name == settings.AudioOutDeviceName)
            chosen = &device;
    }
    // A stored name that matches no device falls back to the first device, and that device's name
    // is written back to the settings.
    if (!chosen) {
        chosen = &AudioOutDeviceList.front();
        settings.AudioOutDeviceName = chosen->Name;
    }
    AudioOutDeviceID = chosen->DeviceID;
}

void TVSTiForm::RefreshDevices()
{
    // The name is taken before the list is replaced, because current points into the old list; if
    // no device of that name remains, AudioOutDeviceID keeps its old number.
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
    // Cleared first, so PutNewData stops queueing even when no stream exists.
    AudioPlaying = false;
    if (!audio_)
        return;
    try {
        if (audio_->isStreamRunning())
            audio_->stopStream();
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
        return QStringLiteral("Es ist kein Audiogerät ausgewählt.");
    if (device->Api == TAudioApi::Pulse)
        setenv("PULSE_LATENCY_MSEC", std::to_string(kPulseLatencyMs).c_str(), 0);
    // Only a request: openStream may change frames to the device's block size, and everything
    // below uses the changed value.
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
        // The rate actually granted replaces the chosen one.
        DeviceSampleRate = audio_->getStreamSampleRate();
    } catch (const RtAudioError& error) {
        audio_.reset();
        return QStringLiteral("Das Audiogerät \"%1\" lässt sich nicht starten: %2")
            .arg(device->Name, AudioErrorText(error.getType(), error.getMessage()));
    }
    // Milliseconds per device block, rounded up: 512 frames at 48,000 Hz give 10.67, so 11. The
    // stream latency in frames is turned into milliseconds, with a negative value taken as 0.
    AudioUpdatePeriod = static_cast<uint32_t>(std::ceil(frames * 1000.0 / DeviceSampleRate));
    AudioLatencyTime = static_cast<uint32_t>(std::max(0L, audio_->getStreamLatency()) * 1000 / DeviceSampleRate);
    // The queue in front must cover one device block plus the dispatcher's irregularity, and
    // with PulseAudio the bursts in which it asks for its whole queue.
    AudioBufferTime = 2 * AudioUpdatePeriod + 1;
    // With 11 ms blocks the buffer time is 23 ms; with PulseAudio it is max(23, 20 + 11 + 1) = 32
    // ms.
    if (device->Api == TAudioApi::Pulse)
        AudioBufferTime = std::max(AudioBufferTime, kPulseLatencyMs + AudioUpdatePeriod + 1);
    totalLatency_ = static_cast<int32_t>(AudioBufferTime + AudioLatencyTime);
    // The silence put in front of the audio, in synthesizer frames: 32 ms at 44,100 Hz give 1,411.
    AudioLatencySamples = AudioBufferTime * kSynthRate / 1000;
    AudioHintString = QStringLiteral("Blockgröße: %1 Frames\rAudioLatencyTime: %2\rAudioUpdatePeriod: %3\r"
                                     "AudioBufferTime: %4\rDeviceSampleRate: %5")
                          .arg(frames)
                          .arg(AudioLatencyTime)
                          .arg(AudioUpdatePeriod)
                          .arg(AudioBufferTime)
                          .arg(DeviceSampleRate);
    // Synthesizer frames per device frame, for example 44,100 / 48,000 = 0.91875.
    step_ = static_cast<double>(kSynthRate) / DeviceSampleRate;
    phase_ = 0;
    // The block played while the clock starts takes its share of the silence in front.
    fillTarget_ = AudioLatencySamples - step_ * frames / 2;
    fillAverage_ = fillTarget_;
    std::fill(std::begin(previous_), std::end(previous_), 0.0f);
    std::fill(std::begin(next_), std::end(next_), 0.0f);
    // Room for the two carried frames plus the most one block can read at the fastest corrected
    // rate, with spare frames. For example, 512 × 0.91875 × 1.005 rounds up to 473; adding 4 gives
    // 477 frames, or 954 floats.
    input_.assign((static_cast<size_t>(std::ceil(frames * step_ * (1 + kMaxDrift))) + 4) * 2, 0.0f);
    try {
        // If this fails, the stream stays open but AudioPlaying stays false, so PutNewData renders
        // nothing.
        audio_->startStream();
    } catch (const RtAudioError& error) {
        return QStringLiteral("Fehler beim Starten der Audioausgabe: %1")
            .arg(AudioErrorText(error.getType(), error.getMessage()));
    }
    AudioPlaying = true;
    return {};
}

QString TVSTiForm::SwitchAudioDevice(int32_t NewAudioDeviceID)
{
    // An unknown number leaves the device and the running stream untouched.
    if (!Device(NewAudioDeviceID))
        return QStringLiteral("Das Audiogerät %1 gibt es nicht.").arg(NewAudioDeviceID);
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
    // True when no loader exists, so polling never waits on nothing.
    return !loader_ || loader_->Finished();
}

QString TVSTiForm::FinishLoading()
{
    if (!loader_)
        return QStringLiteral("Es wird keine SoundFont geladen.");
    // The synthesizer and the error are taken before the loader is destroyed; if loading failed,
    // the synthesizer already in use stays.
    std::unique_ptr<TFluidSynth> synth = loader_->TakeSynth();
    const QString error = loader_->Error();
    loader_.reset();
    if (!synth)
        return error;
    // The player is halted and loaded_ is cleared while synth_ is swapped; the new synthesizer
    // gets the stored gain before the player is given it.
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
    // Kept in volume_ as well, so a synthesizer loaded later starts with this gain.
    volume_ = VolumeGain(VolumeValue);
    if (synth_)
        synth_->SetGain(volume_.load());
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
    // With no running stream, nothing is rendered and the pass still counts as done.
    if (!AudioPlaying.load(std::memory_order_relaxed))
        return TPutResult::Ok;
    // More frames than render_ holds are refused, not split.
    if (!synth_ || size_t{frames} * 2 > render_.size() || !synth_->Render(render_.data(), frames))
        return TPutResult::RenderFailed;
    return ring_.Write(render_.data(), size_t{frames} * 2) == size_t{frames} * 2 ? TPutResult::Ok
                                                                                  : TPutResult::QueueFull;
}

QString TVSTiForm::PrepareStart()
{
    if (!synth_)
        return {};
    // One second of kSynthRate frames, in pieces of at most kRenderFrames; each piece overwrites
    // the last and none is queued.
    for (uint32_t left = kSynthRate; left > 0;) {
        const uint32_t frames = std::min(left, kRenderFrames);
        if (!synth_->Render(render_.data(), frames))
            return QStringLiteral("\"Software-Synthesizer\" Renderfehler beim Start.");
        left -= frames;
    }
    // Whatever is still queued goes; the silence in front of the new audio stays.
    discardUpTo_ = ring_.WritePosition();
    // render_ still holds rendered audio; once zeroed, it becomes the source of the silence.
    std::fill(render_.begin(), render_.end(), 0.0f);
    // AudioLatencySamples frames of silence, written after the discard mark, so Play keeps them.
    for (size_t left = size_t{AudioLatencySamples} * 2; left > 0;) {
        const size_t count = std::min(left, render_.size());
        if (ring_.Write(render_.data(), count) != count)
            return QStringLiteral("\"Software-Synthesizer\" PutData: der Audiopuffer ist voll.");
        left -= count;
    }
    return {};
}

int TVSTiForm::Callback(void* output, void*, unsigned frames, double, unsigned, void* self)
{
    // Returning 0 keeps the stream running; the input buffer, stream time and status are not used.
    static_cast<TVSTiForm*>(self)->Play(static_cast<float*>(output), frames);
    return 0;
}

void TVSTiForm::Play(float* output, unsigned frames) noexcept
{
    // Takes any request from PrepareStart exactly once and drops everything in ring_ written
    // before that mark.
    const uint64_t discard = discardUpTo_.exchange(kNoDiscard);
    if (discard != kNoDiscard)
        ring_.DiscardUpTo(discard);
    // Audio counts as expected while the song plays after its start delay or fades out; only then
    // is the rate corrected and are missing frames counted.
    const bool expected = (player_.Playing.load() && player_.MidiPlayerDelayStart.load() == 0) ||
                          player_.MidiPlayerFadeout.load();
    if (discard != kNoDiscard)
        fillAverage_ = fillTarget_;
    double step = step_;
    if (expected) {
        // Moving average of the queued frames with weight 0.02 per block (Readable counts floats).
        // A surplus over the target raises step so the queue drains faster.
        fillAverage_ += 0.02 * (static_cast<double>(ring_.Readable() / 2) - fillAverage_);
        step *= 1 + std::clamp((fillAverage_ - fillTarget_) / (kDriftCorrectionSeconds * kSynthRate), -kMaxDrift,
                               kMaxDrift);
    }
    // Linear interpolation from the synthesizer's rate to the device's. input_ holds the two
    // frames carried over, then the frames read now.
    size_t missing = 0;
    // Positions count from the carried previous_ frame as 0. With phase 0.5, step 0.91875 and 512
    // frames, end is 470.9, so 470 new frames are read.
    const double end = phase_ + frames * step;
    const auto consumed = static_cast<size_t>(end);
    // If they would not fit in input_, the block is silence, nothing is read and phase_ stays as
    // it is.
    if ((consumed + 2) * 2 > input_.size()) {
        std::fill(output, output + size_t{frames} * 2, 0.0f);
    } else {
        std::copy(previous_, previous_ + 2, input_.begin());
        std::copy(next_, next_ + 2, input_.begin() + 2);
        const size_t wanted = consumed * 2;
        // Whatever ring_ cannot supply is zero-filled and counted in missing.
        const size_t got = ring_.Read(input_.data() + 4, wanted);
        std::fill(input_.begin() + 4 + static_cast<std::ptrdiff_t>(got),
                  input_.begin() + 4 + static_cast<std::ptrdiff_t>(wanted), 0.0f);
        missing = (wanted - got) / 2;
        // Each output frame lies between input frames index and index + 1; index never passes
        // consumed, so it stays within the consumed + 2 frames filled.
        for (unsigned i = 0; i < frames; ++i) {
            const double position = phase_ + i * step;
            const auto index = static_cast<size_t>(position);
            const auto fraction = static_cast<float>(position - static_cast<double>(index));
            for (size_t c = 0; c < 2; ++c) {
                const float a = input_[index * 2 + c];
                const float b = input_[(index + 1) * 2 + c];
                output[i * 2 + c] = a + (b - a) * fraction;
            }
        }
        // Frames consumed and consumed + 1 become previous_ and next_ for the next block, and
        // phase_ keeps the fraction: 470.9 leaves 0.9.
        std::copy(input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2),
                  input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 2), previous_);
        std::copy(input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 2),
                  input_.begin() + static_cast<std::ptrdiff_t>(consumed * 2 + 4), next_);
        phase_ = end - static_cast<double>(consumed);
    }
    // Shortfalls while nothing is expected, such as before the start, are not counted as
    // underruns.
    if (expected && missing > 0)
        underruns_.fetch_add(missing, std::memory_order_relaxed);
    // Called for every block, silent ones included.
    player_.AudioBlockPlayed();
}

}  // namespace kantiro
