#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kantiro {

enum class TPutResult { Ok, RenderFailed, QueueFull };

// What the player needs of the software synthesizer.
// Thread safety: SendMidiData, SendSysex and PutNewData run on whichever thread runs the
// player's passes, or on the UI thread while no pass uses the synthesizer; the player's state
// protocol makes sure only one of them uses it at a time. VSTiLoaded, SampleRate and
// AudioTotalLatencyTime may be read from any thread.
class TSynthOutput {
public:
    virtual ~TSynthOutput() = default;

    virtual bool VSTiLoaded() const = 0;
    // Frames per second of the rendered audio.
    virtual uint32_t SampleRate() const = 0;
    // Milliseconds from queueing audio to hearing it.
    virtual int32_t AudioTotalLatencyTime() const = 0;

    virtual void SendMidiData(uint8_t MidiCommand, uint8_t Data1, uint8_t Data2) noexcept = 0;
    // One whole system-exclusive message from its status byte on.
    virtual void SendSysex(const uint8_t* data, size_t length) noexcept = 0;
    // Renders `frames` frames and queues them for the audio device.
    virtual TPutResult PutNewData(uint32_t frames) noexcept = 0;
    // Before playback starts: renders and drops one second so that what still sounded is used
    // up, and empties the queue. Returns a message for the user for a failure, else empty.
    virtual QString PrepareStart() = 0;
};

// Frames of song millisecond m (counted from 1) at the given rate: 44 or 45 at 44,100 Hz,
// 45 on every tenth millisecond, so that every second has exactly `rate` frames.
inline uint32_t FramesOfMillisecond(int64_t m, uint32_t rate)
{
    return static_cast<uint32_t>(m * rate / 1000 - (m - 1) * rate / 1000);
}

}  // namespace kantiro
