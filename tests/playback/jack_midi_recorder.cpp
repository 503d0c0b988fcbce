/*
 * Records what arrives at a JACK MIDI input port, together with the steady-clock time at which
 * each process cycle began. The constructor opens a client, registers the port, installs the
 * process and xrun callbacks and activates it; any failure closes the client, so Ok() reports
 * false. Process runs on JACK's thread and fills the preallocated slots_ and cycles_, publishing
 * each count with a release store. Messages and CycleStartsUs read those counts with acquire
 * loads, and they are meant to run after Close has stopped the callback.
 */
#include "jack_midi_recorder.h"

#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kantiro::test {

// All storage is taken here so the callback never allocates: 100,000 messages and 1,000,000 cycle
// starts. Anything beyond either limit is dropped.
TJackMidiRecorder::TJackMidiRecorder(const std::string& clientName) : slots_(100'000), cycles_(1'000'000)
{
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!client_)
        return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // Both callbacks are installed before jack_activate, as JACK requires, so no cycle can run
    // without them.
    if (!port_ || jack_set_process_callback(client_, &TJackMidiRecorder::Process, this) != 0 ||
        jack_set_xrun_callback(client_, &TJackMidiRecorder::Xrun, this) != 0 || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

TJackMidiRecorder::~TJackMidiRecorder()
{
    Close();
}

void TJackMidiRecorder::Close()
{
    if (client_) {
        // Deactivating first stops the process callback before the client is closed, so the
        // recorded arrays stop changing after Close.
        jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }
}

std::string TJackMidiRecorder::PortName() const
{
    return jack_port_name(port_);
}

uint32_t TJackMidiRecorder::PeriodFrames() const
{
    return jack_get_buffer_size(client_);
}

uint32_t TJackMidiRecorder::SampleRate() const
{
    return jack_get_sample_rate(client_);
}

int TJackMidiRecorder::Process(jack_nframes_t frames, void* self)
{
    auto* recorder = static_cast<TJackMidiRecorder*>(self);
    // A relaxed load is enough here because only this thread writes cycleCount_.
    const size_t cycle = recorder->cycleCount_.load(std::memory_order_relaxed);
    // Once the cycle table is full, the whole cycle is skipped, including its messages. This way
    // every recorded message's Cycle indexes a recorded start.
    if (cycle == recorder->cycles_.size())
        return 0;
    recorder->cycles_[cycle] =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The cycle is published before its messages are, so a reader never sees a message whose Cycle
    // lies beyond CycleStartsUs().
    recorder->cycleCount_.store(cycle + 1, std::memory_order_release);
    void* buffer = jack_port_get_buffer(recorder->port_, frames);
    const uint32_t count = jack_midi_get_event_count(buffer);
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0)
            continue;
        const size_t index = recorder->count_.load(std::memory_order_relaxed);
        // When the slots run out, the rest of this cycle's events are dropped.
        if (index == recorder->slots_.size())
            return 0;
        TSlot& slot = recorder->slots_[index];
        slot.Cycle = cycle;
        // Length keeps the event's real size even above 256 bytes. The copy is cut to the slot,
        // and Messages clamps the length again when it reads.
        slot.Length = static_cast<uint32_t>(event.size);
        std::memcpy(slot.Bytes, event.buffer, std::min<size_t>(event.size, sizeof slot.Bytes));
        // This release store comes after the slot is fully written, so an acquire load in Messages
        // sees complete bytes.
        recorder->count_.store(index + 1, std::memory_order_release);
    }
    return 0;
}

int TJackMidiRecorder::Xrun(void* self)
{
    static_cast<TJackMidiRecorder*>(self)->xruns_.fetch_add(1, std::memory_order_acq_rel);
    return 0;
}

std::vector<TJackMidiRecorder::TMessage> TJackMidiRecorder::Messages() const
{
    std::vector<TMessage> messages;
    for (size_t i = 0; i < count_.load(std::memory_order_acquire); ++i) {
        const TSlot& slot = slots_[i];
        messages.push_back({std::vector<uint8_t>(slot.Bytes, slot.Bytes + std::min<size_t>(slot.Length, sizeof slot.Bytes)),
                            slot.Cycle});
    }
    return messages;
}

std::vector<int64_t> TJackMidiRecorder::CycleStartsUs() const
{
    return {cycles_.begin(), cycles_.begin() + static_cast<long>(cycleCount_.load(std::memory_order_acquire))};
}

}  // namespace kantiro::test
