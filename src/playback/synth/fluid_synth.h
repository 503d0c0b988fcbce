#pragma once

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace kantiro {

// The synthesizer: FluidSynth with one General MIDI SoundFont.
// Thread safety: built and loaded on one thread (the loader), then used by one thread at a
// time (FluidSynth's own API lock is off: the player makes sure of it). SetGain may be called
// from any thread; the gain is taken over on the next Render.
class TFluidSynth {
public:
    // FluidSynth's own default gain, which leaves room for many voices without clipping;
    // the volume control scales it.
    static constexpr float kBaseGain = 0.2f;

    // An empty synthesizer rendering at `sampleRate`; null with a message for the user on failure.
    static std::unique_ptr<TFluidSynth> Create(uint32_t sampleRate, QString& error);
    ~TFluidSynth();
    TFluidSynth(const TFluidSynth&) = delete;
    TFluidSynth& operator=(const TFluidSynth&) = delete;

    // Loads the SoundFont; `progress` (0..100) follows the bytes read. False with a German
    // message when the file is missing or broken.
    bool LoadSoundFont(const QString& fileName, std::atomic<int>* progress, QString& error);

    uint32_t SampleRate() const { return sampleRate_; }
    // Linear gain of the volume control (1 = unity).
    void SetGain(float gain) { gain_.store(gain, std::memory_order_relaxed); }

    void SendMidiData(uint8_t MidiCommand, uint8_t Data1, uint8_t Data2) noexcept;
    // A whole system-exclusive message from its status byte on.
    void SendSysex(const uint8_t* data, size_t length) noexcept;
    // Renders interleaved stereo frames.
    bool Render(float* interleaved, uint32_t frames) noexcept;
    bool RenderS16(int16_t* interleaved, uint32_t frames) noexcept;

private:
    TFluidSynth() = default;
    void ApplyGain() noexcept;

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    uint32_t sampleRate_ = 0;
    std::atomic<float> gain_{1.0f};
    float appliedGain_ = -1.0f;
};

}  // namespace kantiro
