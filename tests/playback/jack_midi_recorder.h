#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kantiro::test {

// A JACK client with one MIDI input port that keeps every message with the period (process
// cycle) it arrived in, and the monotonic clock reading at the start of every cycle. Memory is
// taken up front; the process callback neither allocates nor locks.
// Thread safety: Messages() and CycleStartsUs() only after Close().
class TJackMidiRecorder {
public:
    struct TMessage {
        std::vector<uint8_t> Bytes;
        size_t Cycle = 0;  // index into CycleStartsUs()
    };

    explicit TJackMidiRecorder(const std::string& clientName);
    ~TJackMidiRecorder();
    TJackMidiRecorder(const TJackMidiRecorder&) = delete;
    TJackMidiRecorder& operator=(const TJackMidiRecorder&) = delete;

    bool Ok() const { return client_ != nullptr; }
    std::string PortName() const;
    uint32_t PeriodFrames() const;
    uint32_t SampleRate() const;
    void Close();
    std::vector<TMessage> Messages() const;
    // When each cycle's callback ran, in microseconds of std::chrono::steady_clock.
    std::vector<int64_t> CycleStartsUs() const;
    // How often the server reported a cycle it could not finish in time (an xrun): in such a
    // cycle it may drop what one client wrote for another.
    int Xruns() const { return xruns_.load(std::memory_order_acquire); }

private:
    static int Process(jack_nframes_t frames, void* self);
    static int Xrun(void* self);

    struct TSlot {
        size_t Cycle;
        uint32_t Length;
        uint8_t Bytes[256];
    };
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::vector<TSlot> slots_;
    std::atomic<size_t> count_{0};
    std::vector<int64_t> cycles_;
    std::atomic<size_t> cycleCount_{0};
    std::atomic<int> xruns_{0};
};

}  // namespace kantiro::test
