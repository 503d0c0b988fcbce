#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// What the audio device's owner (the software synthesizer's audio path, TVSTiForm) asks of an
// audio song while one is attached: the song's frames take the place of the synthesizer's on
// the same device, so no second device is opened.
// Thread safety: DeviceOpened runs on the owner's thread while no callback runs (the device
// is being opened); Fill on the device's callback thread.
class IAudioFeed {
public:
    virtual ~IAudioFeed() = default;
    // The device runs at `rate` with blocks of `blockFrames`; `latencyFrames` pass between a
    // frame given and its sound.
    virtual void DeviceOpened(uint32_t rate, uint32_t blockFrames, uint32_t latencyFrames) = 0;
    // Fills `frames` interleaved stereo frames. Never blocks, locks or allocates.
    virtual void Fill(float* stereo, uint32_t frames) noexcept = 0;
};

// The device an audio feed plays on: the software synthesizer's audio path, which the MIDI
// player asks to play an audio song.
// Thread safety: the owner's thread.
class IAudioFeedDevice {
public:
    virtual ~IAudioFeedDevice() = default;
    // Attaches the feed; null gives the device back to the synthesizer.
    virtual void SetAudioFeed(IAudioFeed* feed) = 0;
    // Opens the device when it is not open yet (the synthesizer may not be in use): a message
    // for the user when it cannot be, else an empty text.
    virtual QString EnsureAudioOpen() = 0;
};

}  // namespace kantiro
