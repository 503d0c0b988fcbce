#pragma once

#include "clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kantiro {

// A JACK MIDI input port of our own, connected to one source. Unlike a general MIDI library it
// stamps each message with the time of its frame (the period in which the source wrote it),
// not with the moment the JACK cycle was processed: a beat clock read this way has no jitter
// of a whole period.
// Thread safety: made and destroyed on the owner's thread; `sink` runs on JACK's process
// thread and must not block.
class TJackMidiIn {
public:
    // Bytes of one message and their time on `clock`, in microseconds.
    using TSink = std::function<void(const uint8_t* bytes, size_t length, int64_t timeUs)>;

    virtual ~TJackMidiIn() = default;
    // Opens a client with one input port and connects `source` (a JACK port name) to it; null
    // when there is no server, no such source or JACK refuses.
    static std::unique_ptr<TJackMidiIn> Connect(const std::string& source, const IClock& clock, TSink sink);
};

}  // namespace kantiro
