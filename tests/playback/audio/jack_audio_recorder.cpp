/*
 * Records what a JACK server sends to two input ports into a buffer sized up front. The
 * constructor opens and activates the client. ConnectFrom wires a source's outputs to the ports
 * and waits for sound to flow. The real-time Process callback appends frames and publishes their
 * count through an atomic. Close stops the callback so that Frames can copy what was kept.
 */
#include "audio/jack_audio_recorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace kantiro::test {

TJackAudioRecorder::TJackAudioRecorder(const std::string& clientName, size_t maxFrames) : frames_(maxFrames * 2)
{
    // JackNoStartServer makes the open fail instead of launching a server, which leaves client_
    // null and Ok() false.
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!client_)
        return;
    ports_[0] = jack_port_register(client_, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    ports_[1] = jack_port_register(client_, "right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Any failure after the open closes the client again, so a half-set-up client is never kept.
    if (!ports_[0] || !ports_[1] || jack_set_process_callback(client_, &TJackAudioRecorder::Process, this) != 0 ||
        jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

TJackAudioRecorder::~TJackAudioRecorder()
{
    Close();
}

bool TJackAudioRecorder::ConnectFrom(const std::string& source)
{
    const char** found = jack_get_ports(client_, ("^" + source).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (!found)
        return false;
    // Only the first two output ports are connected, left then right; a source with fewer than two
    // fails.
    bool connected = found[0] && found[1];
    for (int i = 0; connected && i < 2; ++i) {
        const int result = jack_connect(client_, found[i], jack_port_name(ports_[i]));
        // EEXIST counts as success, so a connection that is already there is not an error.
        connected = result == 0 || result == EEXIST;
    }
    jack_free(found);
    if (!connected)
        return false;
    // JACK takes the connection into its graph at a later period; two periods on, what the
    // source plays reaches us.
    const size_t from = count_.load(std::memory_order_acquire);
    const size_t settled = from + 2 * jack_get_buffer_size(client_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The wait ends after two seconds even if the count never moves, for instance when the buffer
    // is already full, and the method still returns true.
    while (count_.load(std::memory_order_acquire) < settled && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

std::string TJackAudioRecorder::OutputPorts() const
{
    std::string names;
    const char** found = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (int i = 0; found && found[i]; ++i)
        names += std::string(found[i]) + " ";
    if (found)
        jack_free(found);
    return names;
}

void TJackAudioRecorder::Close()
{
    if (client_) {
        // Deactivating first stops Process before the client is closed. Setting client_ to null
        // makes a second call, as from the destructor, do nothing.
        jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }
}

std::vector<float> TJackAudioRecorder::Frames() const
{
    return std::vector<float>(frames_.begin(), frames_.begin() + static_cast<long>(count_.load() * 2));
}

int TJackAudioRecorder::Process(jack_nframes_t frames, void* self)
{
    auto* recorder = static_cast<TJackAudioRecorder*>(self);
    const auto* left = static_cast<const float*>(jack_port_get_buffer(recorder->ports_[0], frames));
    const auto* right = static_cast<const float*>(jack_port_get_buffer(recorder->ports_[1], frames));
    const size_t at = recorder->count_.load(std::memory_order_relaxed);
    // Frames beyond the capacity are dropped: once at equals the capacity, count is 0 and nothing
    // is written.
    const size_t count = std::min<size_t>(frames, recorder->frames_.size() / 2 - at);
    for (size_t i = 0; i < count; ++i) {
        recorder->frames_[2 * (at + i)] = left[i];
        recorder->frames_[2 * (at + i) + 1] = right[i];
    }
    // The release store pairs with the acquire loads in ConnectFrom, so the samples are visible
    // before the count that covers them. The relaxed load above suffices because only this
    // callback writes count_.
    recorder->count_.store(at + count, std::memory_order_release);
    return 0;
}

}  // namespace kantiro::test
