#pragma once

#include <jack/jack.h>

#include <atomic>
#include <string>
#include <vector>

namespace kantiro::test {

// A JACK client with two audio inputs that keeps what arrives (interleaved stereo) up to a
// given length. Memory is taken up front; the process callback neither allocates nor locks.
// Thread safety: Frames() only after Close().
class TJackAudioRecorder {
public:
    TJackAudioRecorder(const std::string& clientName, size_t maxFrames);
    ~TJackAudioRecorder();
    TJackAudioRecorder(const TJackAudioRecorder&) = delete;
    TJackAudioRecorder& operator=(const TJackAudioRecorder&) = delete;

    bool Ok() const { return client_ != nullptr; }
    // Connects the audio outputs of the client whose name starts with `source` to ours, in
    // order, and waits until the connection carries sound; false when it has not two.
    bool ConnectFrom(const std::string& source);
    // Every audio output of the server, for the message when connecting fails.
    std::string OutputPorts() const;
    void Close();
    std::vector<float> Frames() const;

private:
    static int Process(jack_nframes_t frames, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* ports_[2] = {nullptr, nullptr};
    std::vector<float> frames_;
    std::atomic<size_t> count_{0};
};

}  // namespace kantiro::test
