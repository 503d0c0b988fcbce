/*
 * Sends timed MIDI messages through a JACK output port. Send copies a message into a
 * single-producer ring on the caller's thread. Process, on JACK's thread, pops messages in queue
 * order and writes each one whose due time is at or before the cycle's start. It keeps the first
 * message that is not yet due in item_, with held_ set, until a later cycle. Due times use the
 * steady clock and are compared with JACK's clock through jackToSteadyUs_, which is measured once
 * in the constructor.
 */
#include "jack_midi_sender.h"

#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kantiro::test {

int64_t TJackMidiSender::NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TJackMidiSender::TJackMidiSender(const std::string& clientName)
{
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!client_)
        return;
    // JACK keeps its own microsecond clock; the difference to ours is measured once.
    const int64_t before = NowUs();
    const int64_t jack = static_cast<int64_t>(jack_get_time());
    // The midpoint of the two steady readings around jack_get_time halves the error from the gap
    // between them. For example, readings of 1000 and 1010 with JACK at 500 give an offset of 505.
    jackToSteadyUs_ = (before + NowUs()) / 2 - jack;
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // The process callback must be set before activation. Any failure leaves client_ null, so Ok()
    // is false.
    if (!port_ || jack_set_process_callback(client_, &TJackMidiSender::Process, this) != 0 || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

TJackMidiSender::~TJackMidiSender()
{
    Close();
}

void TJackMidiSender::Close()
{
    if (client_) {
        jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }
}

std::string TJackMidiSender::PortName() const
{
    return jack_port_name(port_);
}

bool TJackMidiSender::Connected() const
{
    return client_ && jack_port_connected(port_) > 0;
}

bool TJackMidiSender::Send(int64_t dueUs, std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> data(bytes);
    return Send(dueUs, data.data(), data.size());
}

bool TJackMidiSender::Send(int64_t dueUs, const uint8_t* bytes, size_t length)
{
    TItem item;
    item.DueUs = dueUs;
    // Messages longer than 12 bytes are cut to 12, which also keeps Length within uint8_t.
    item.Length = static_cast<uint8_t>(std::min(length, sizeof item.Bytes));
    std::memcpy(item.Bytes, bytes, item.Length);
    return queue_.Push(item);
}

int TJackMidiSender::Process(jack_nframes_t frames, void* self)
{
    auto* sender = static_cast<TJackMidiSender*>(self);
    void* buffer = jack_port_get_buffer(sender->port_, frames);
    // A JACK MIDI output buffer must be cleared each cycle before events are written to it.
    jack_midi_clear_buffer(buffer);
    jack_nframes_t currentFrames = 0;
    jack_time_t currentUs = 0;
    jack_time_t nextUs = 0;
    float periodUs = 0;
    // If the cycle times are unavailable, nothing is sent this cycle and the queue and held item
    // stay as they are.
    if (jack_get_cycle_times(sender->client_, &currentFrames, &currentUs, &nextUs, &periodUs) != 0 || periodUs <= 0)
        return 0;
    const int64_t cycleStart = static_cast<int64_t>(currentUs) + sender->jackToSteadyUs_;
    // The previous period's start. Due times between it and cycleStart are spread over this
    // buffer's frames.
    const double previousStart = static_cast<double>(cycleStart) - periodUs;
    jack_nframes_t lastFrame = 0;
    for (;;) {
        // held_ marks that item_ was already popped. The next message is taken only when nothing
        // is held, so a message that is not due or not written waits without being reordered.
        if (!sender->held_.load(std::memory_order_relaxed)) {
            if (!sender->queue_.Pop(sender->item_))
                break;
            sender->held_.store(true, std::memory_order_relaxed);
        }
        const TItem& item = sender->item_;
        // Because the queue is in time order, every later message is due later too, so the loop
        // stops.
        if (item.DueUs > cycleStart)
            break;
        // For example, with a period of 5333 µs, a message due 2666 µs after previousStart gives
        // part 0.5, which at 256 frames is frame 128. A message due before previousStart clamps to
        // frame 0.
        const double part = std::clamp((static_cast<double>(item.DueUs) - previousStart) / periodUs, 0.0, 1.0);
        // JACK needs event frames in nondecreasing order, hence the max with lastFrame. The min
        // keeps part 1.0 inside the buffer.
        const auto frame = std::max(lastFrame, std::min<jack_nframes_t>(static_cast<jack_nframes_t>(part * frames), frames - 1));
        if (jack_midi_event_write(buffer, frame, item.Bytes, item.Length) != 0)
            break;  // the buffer is full: the rest goes in the next period
        lastFrame = frame;
        sender->held_.store(false, std::memory_order_relaxed);
        // Due within the last period is on time; beyond it the server ran late.
        const int64_t late = cycleStart - static_cast<int64_t>(periodUs) - item.DueUs;
        // Plain load and store suffice because only this thread writes the value.
        if (late > sender->worstLateness_.load(std::memory_order_relaxed))
            sender->worstLateness_.store(late, std::memory_order_relaxed);
    }
    return 0;
}

}  // namespace kantiro::test
