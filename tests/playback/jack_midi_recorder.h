#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kantiro::test {

// A JACK client with one MIDI input port that keeps every message with the time its frame was
// played. Memory is taken up front; the process callback neither allocates nor locks.
// Thread safety: Messages() only after Close().
class TJackMidiRecorder {
public:
    struct TMessage {
        std::vector<uint8_t> Bytes;
        int64_t TimeUs = 0;  // JACK's clock (jack_get_time) at the message's frame
    };

    explicit TJackMidiRecorder(const std::string& clientName);
    ~TJackMidiRecorder();
    TJackMidiRecorder(const TJackMidiRecorder&) = delete;
    TJackMidiRecorder& operator=(const TJackMidiRecorder&) = delete;

    bool Ok() const { return client_ != nullptr; }
    std::string PortName() const;
    uint32_t PeriodFrames() const;
    uint32_t SampleRate() const;
    // Microseconds to add to JACK's clock to get the monotonic clock (0 when both are the same).
    int64_t ClockOffsetUs() const;
    void Close();
    std::vector<TMessage> Messages() const;

private:
    static int Process(jack_nframes_t frames, void* self);

    struct TSlot {
        int64_t TimeUs;
        uint32_t Length;
        uint8_t Bytes[256];
    };
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::vector<TSlot> slots_;
    std::atomic<size_t> count_{0};
};

}  // namespace kantiro::test
