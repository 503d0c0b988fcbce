#pragma once

#include "midi/midi_output.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class RtMidiOut;

namespace kantiro {

// The MIDI systems the ports can come from, in the order they are tried.
enum class TMidiApi { None, Alsa, Jack };

// When an output or input starts its MIDI system (a client of the ALSA sequencer or of the JACK
// server, each a round trip to the server): at once, or later by StartSystem, so that a window
// can show its song before it asks any server.
enum class TMidiSystemStart { AtOnce, Later };

// The name a port is shown and stored under. ALSA names end in the sequencer address
// ("Midi Through:Midi Through Port-0 14:0"), which changes when devices are plugged in another
// order, so it is cut off; a port named after its client is shown by its port name alone.
QString MidiPortDisplayName(TMidiApi api, const std::string& systemName);

// True when a JACK server answers (it is never started for asking).
bool JackServerRunning();

// The reason a MIDI system could not start ("Der JACK-Server ist nicht verfügbar: ...").
QString MidiSystemUnavailableText(TMidiApi api, const char* reason);

// The RtMidi object (RtMidiOut or RtMidiIn) of the first system that starts: the ALSA
// sequencer, then JACK. `api` names it; `error` collects why the others did not start.
template <typename T>
std::unique_ptr<T> StartFirstMidiSystem(const std::function<std::unique_ptr<T>(TMidiApi)>& factory, TMidiApi& api,
                                        QString& error)
{
    error.clear();
    for (TMidiApi candidate : {TMidiApi::Alsa, TMidiApi::Jack}) {
        std::unique_ptr<T> midi;
        try {
            midi = factory(candidate);
        } catch (const std::exception& failure) {
            error += (error.isEmpty() ? QString() : QStringLiteral("\n")) + MidiSystemUnavailableText(candidate, failure.what());
            continue;
        }
        if (midi) {
            api = candidate;
            return midi;
        }
    }
    return nullptr;
}

// Creates the RtMidi object of one system; throws RtMidiError when that system cannot start.
using TRtMidiFactory = std::function<std::unique_ptr<RtMidiOut>(TMidiApi)>;
std::unique_ptr<RtMidiOut> NewRtMidiOut(TMidiApi api);

// MIDI output over RtMidi: the ALSA sequencer, else JACK MIDI (RtMidi throws when there is no
// /dev/snd/seq; then JACK is tried). With neither, there are no devices.
// Thread safety: as TMidiOutput; StartSystem as said there.
class TRtMidiOutput final : public TMidiOutput {
public:
    TRtMidiOutput();
    explicit TRtMidiOutput(TMidiSystemStart start);
    explicit TRtMidiOutput(const TRtMidiFactory& factory);
    ~TRtMidiOutput() override;

    // Starts the first MIDI system that is there, unless one runs (NumDevs starts it as well).
    // May run on a worker while no other thread uses the output yet.
    void StartSystem();

    TMidiApi Api() const { return api_; }
    // Why the ALSA sequencer (or both systems) could not be used; empty when all went well.
    QString StartError() const { return startError_; }

    int NumDevs() override;
    void SetDeviceID(int id) override;
    int DeviceID() const override { return device_; }
    QString ProductName() const override { return name_; }
    bool Open() override;
    void Close() override;
    // Leaves the MIDI system altogether (the port and the client go), as the destructor would:
    // for a program that ends without running its destructors.
    void Leave();
    bool IsOpen() const override;
    int CloseDelayMs() const override;
    bool SharedWhileOpen() const override;
    bool PutShort(uint8_t status, uint8_t data1, uint8_t data2) noexcept override;
    bool PutLong(const uint8_t* buffer, size_t length) noexcept override;

private:
    // Takes the first system that starts (ALSA, then JACK).
    void Start();
    static void OnError(int type, const std::string& text, void* self);
    bool Send(const uint8_t* bytes, size_t length) noexcept;

    TRtMidiFactory factory_;
    std::unique_ptr<RtMidiOut> out_;
    TMidiApi api_ = TMidiApi::None;
    QString startError_;
    int device_ = -1;
    QString name_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> sending_{false};
    std::string lastError_;  // written by RtMidi's error callback, read on the UI thread only
};

}  // namespace kantiro
