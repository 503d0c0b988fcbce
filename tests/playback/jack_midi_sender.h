#pragma once

#include "spsc_ring.h"

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kantiro::test {

// A JACK client with one MIDI output port that sends messages at the times it is given, as a
// keyboard or a sequencer on a cable would: a message due at time t goes out in the first
// period that starts after t, at the frame where t falls in the period before (so it never
// arrives before it was due, and keeps its spacing within the period).
// Thread safety: Send and the queries from one thread; the process callback on JACK's.
class TJackMidiSender {
public:
    struct TItem {
        int64_t DueUs = 0;  // std::chrono::steady_clock, microseconds
        uint8_t Length = 0;
        uint8_t Bytes[12] = {};
    };

    explicit TJackMidiSender(const std::string& clientName);
    ~TJackMidiSender();
    TJackMidiSender(const TJackMidiSender&) = delete;
    TJackMidiSender& operator=(const TJackMidiSender&) = delete;

    bool Ok() const { return client_ != nullptr; }
    std::string PortName() const;
    // Whether someone reads the port.
    bool Connected() const;
    // Queues a message (in time order); false when the queue is full.
    bool Send(int64_t dueUs, std::initializer_list<uint8_t> bytes);
    bool Send(int64_t dueUs, const uint8_t* bytes, size_t length);
    // Messages queued but not yet handed to the server.
    size_t Pending() const { return queue_.Readable() + (held_.load() ? 1 : 0); }
    void Close();
    // How much later than due the latest message went out, at worst (a stalled server).
    int64_t WorstLatenessUs() const { return worstLateness_.load(); }

    static int64_t NowUs();

private:
    static int Process(jack_nframes_t frames, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    TSpscRing<TItem> queue_{1 << 16};
    TItem item_;                      // the next message, taken from the queue (JACK's thread)
    std::atomic<bool> held_{false};
    std::atomic<int64_t> worstLateness_{0};
    int64_t jackToSteadyUs_ = 0;      // added to JACK's time gives the steady clock's
};

}  // namespace kantiro::test
