#pragma once

#include "audio/audio_devices.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace kantiro {

// What a window asks the sound servers at the start, asked on a worker so that the window can
// show its song first: the MIDI systems of the output and the input start (each a client of the
// ALSA sequencer or of the JACK server) and the audio devices are listed. With a JACK and a
// PulseAudio server running, each answer takes tens of milliseconds.
//
// Thread safety: the owner's thread calls everything. From Begin until Wait has returned (or
// Finished has said true), what the jobs touch belongs to the worker: the owner waits before
// it uses the output, the input or the devices.
class TSoundSystemStart {
public:
    using TStartMidi = std::function<void()>;
    using TListDevices = std::function<std::vector<TAudioDevice>()>;

    explicit TSoundSystemStart(TStartMidi startMidi, TListDevices listDevices = ListAudioDevices);
    ~TSoundSystemStart();  // waits for the worker
    TSoundSystemStart(const TSoundSystemStart&) = delete;
    TSoundSystemStart& operator=(const TSoundSystemStart&) = delete;

    // Starts the worker (once; not after Wait).
    void Begin();
    // True once everything has been asked; the owner may then use what the jobs touched.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // Returns once everything has been asked; asks here when Begin was not called.
    void Wait();
    // After Wait: the audio devices listed, once; later calls get none (a new listing is due).
    std::optional<std::vector<TAudioDevice>> TakeAudioDevices();

private:
    void Run();

    TStartMidi startMidi_;
    TListDevices listDevices_;
    std::thread worker_;
    bool begun_ = false;
    std::atomic<bool> finished_{false};
    std::optional<std::vector<TAudioDevice>> devices_;  // the worker's until finished_
};

}  // namespace kantiro
