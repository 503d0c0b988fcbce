#pragma once

#include "clock.h"
#include "input/jack_midi_input.h"
#include "midi/rtmidi_output.h"
#include "spsc_ring.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class RtMidiIn;

namespace kantiro {

// Bytes of one incoming message with the time they arrived.
struct TStampedMidi {
    static constexpr size_t kBytes = 22;
    int64_t TimeUs = 0;
    uint8_t Length = 0;
    bool Cut = false;  // the message had more bytes than kBytes (a long system-exclusive one)
    uint8_t Bytes[kBytes] = {};
};

using TRtMidiInFactory = std::function<std::unique_ptr<RtMidiIn>(TMidiApi)>;
std::unique_ptr<RtMidiIn> NewRtMidiIn(TMidiApi api);
// A factory for no MIDI system at all (tests put bytes in with TMidiInput::Receive); made here,
// where RtMidiIn is a complete type.
const TRtMidiInFactory& NoMidiSystem();

// A MIDI input over RtMidi beside the outputs: the ALSA sequencer, else JACK MIDI, with the
// outputs' port names (so a stored name survives re-plugging). Nothing is filtered in RtMidi
// (clocks, active sensing and system-exclusive messages come through; the owner decides).
//
// RtMidi's thread only copies each message with its arrival time (the given clock, in
// microseconds) into a lock-free ring; the owner reads them with Read. A full ring drops
// messages and counts them. With JACK, RtMidi lists the sources, but the open source is
// connected to a port of our own (TJackMidiIn), which stamps each message with its frame's time.
// Thread safety: everything but the callback belongs to the owner's thread; the callback runs on
// RtMidi's (or JACK's) thread and touches only the ring, the lost counter and the clock.
class TMidiInput {
public:
    explicit TMidiInput(const IClock& clock);
    TMidiInput(const IClock& clock, TMidiSystemStart start);
    TMidiInput(const IClock& clock, const TRtMidiInFactory& factory);
    ~TMidiInput();
    TMidiInput(const TMidiInput&) = delete;
    TMidiInput& operator=(const TMidiInput&) = delete;

    TMidiApi Api() const { return api_; }
    QString StartError() const { return startError_; }
    // Starts the first MIDI system that is there, unless one runs (PortNames and Open start it
    // as well). May run on a worker while the owner does not use the input yet.
    void StartSystem();

    // The names of the sources there are now, sorted (asks the system again).
    QStringList PortNames();
    // Opens the source of that name (closing another); false when there is none or it fails.
    bool Open(const QString& name);
    void Close();
    bool IsOpen() const;
    // The name of the open source, empty when none is open.
    QString OpenName() const { return open_; }

    // The owner's side of the ring.
    size_t Read(TStampedMidi* items, size_t count) { return ring_.Read(items, count); }
    uint32_t TakeLost() { return lost_.exchange(0); }

    // RtMidi's thread: a message arrived. Public for tests that feed the ring as RtMidi would.
    void Receive(const uint8_t* bytes, size_t length) noexcept;
    // The same with the time the message was sent at (JACK's frame time).
    void ReceiveAt(const uint8_t* bytes, size_t length, int64_t timeUs) noexcept;

private:
    void Start();
    int FindPort(const QString& name);
    static void OnMessage(double timeStamp, std::vector<unsigned char>* message, void* self);
    static void OnError(int type, const std::string& text, void* self);

    const IClock& clock_;
    TRtMidiInFactory factory_;
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<TJackMidiIn> jack_;  // the open source with JACK
    TMidiApi api_ = TMidiApi::None;
    QString startError_;
    QString open_;
    TSpscRing<TStampedMidi> ring_{4096};
    std::atomic<uint32_t> lost_{0};
    std::atomic<bool> failed_{false};
};

}  // namespace kantiro
