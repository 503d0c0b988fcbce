#include "jack_midi_recorder.h"

#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kantiro::test {

TJackMidiRecorder::TJackMidiRecorder(const std::string& clientName) : slots_(100'000)
{
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!client_)
        return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!port_ || jack_set_process_callback(client_, &TJackMidiRecorder::Process, this) != 0 ||
        jack_activate(client_) != 0) {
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

int64_t TJackMidiRecorder::ClockOffsetUs() const
{
    // The smallest difference of several readings taken close together.
    int64_t best = INT64_MAX;
    int64_t offset = 0;
    for (int i = 0; i < 20; ++i) {
        const auto before = std::chrono::steady_clock::now();
        const int64_t jackUs = static_cast<int64_t>(jack_get_time());
        const auto after = std::chrono::steady_clock::now();
        const int64_t spread = std::chrono::duration_cast<std::chrono::microseconds>(after - before).count();
        if (spread < best) {
            best = spread;
            const int64_t middleUs =
                std::chrono::duration_cast<std::chrono::microseconds>((before + (after - before) / 2).time_since_epoch())
                    .count();
            offset = middleUs - jackUs;
        }
    }
    return offset;
}

int TJackMidiRecorder::Process(jack_nframes_t frames, void* self)
{
    auto* recorder = static_cast<TJackMidiRecorder*>(self);
    void* buffer = jack_port_get_buffer(recorder->port_, frames);
    const jack_nframes_t cycleStart = jack_last_frame_time(recorder->client_);
    const uint32_t count = jack_midi_get_event_count(buffer);
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0)
            continue;
        const size_t index = recorder->count_.load(std::memory_order_relaxed);
        if (index == recorder->slots_.size())
            return 0;
        TSlot& slot = recorder->slots_[index];
        slot.TimeUs = static_cast<int64_t>(jack_frames_to_time(recorder->client_, cycleStart + event.time));
        slot.Length = static_cast<uint32_t>(event.size);
        std::memcpy(slot.Bytes, event.buffer, std::min<size_t>(event.size, sizeof slot.Bytes));
        recorder->count_.store(index + 1, std::memory_order_release);
    }
    return 0;
}

std::vector<TJackMidiRecorder::TMessage> TJackMidiRecorder::Messages() const
{
    std::vector<TMessage> messages;
    for (size_t i = 0; i < count_.load(std::memory_order_acquire); ++i) {
        const TSlot& slot = slots_[i];
        messages.push_back({std::vector<uint8_t>(slot.Bytes, slot.Bytes + std::min<size_t>(slot.Length, sizeof slot.Bytes)),
                            slot.TimeUs});
    }
    return messages;
}

}  // namespace kantiro::test
