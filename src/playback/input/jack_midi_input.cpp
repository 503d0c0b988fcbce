/*
 * Opens a JACK client of its own with one MIDI input port and connects a named source to it. At
 * construction it measures the offset from JACK's microsecond clock to the given clock; the
 * process callback then stamps each event with the time of its frame, moves it onto that clock and
 * hands the bytes to the sink on JACK's thread. Connect returns the port only when the connection
 * succeeds.
 */
#include "input/jack_midi_input.h"

#include <jack/jack.h>
#include <jack/midiport.h>

namespace kantiro {

namespace {

const char* const kClientName = "Kantiro 4 Eingang";
const char* const kPortName = "Midi-Eingang";

class TJackMidiInPort final : public TJackMidiIn {
public:
    TJackMidiInPort(const IClock& clock, TSink sink) : sink_(std::move(sink))
    {
        client_ = jack_client_open(kClientName, JackNoStartServer, nullptr);
        if (!client_)
            return;
        // JACK keeps its own microsecond clock; the difference to ours is measured once.
        const int64_t before = clock.NowUs();
        const int64_t jack = static_cast<int64_t>(jack_get_time());
        // Our clock is read before and after JACK's and the mean taken: readings 1000 and 1010
        // around a JACK time of 500 give an offset of 505.
        jackToClockUs_ = (before + clock.NowUs()) / 2 - jack;
        port_ = jack_port_register(client_, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        // Any failed step closes the client, so ConnectFrom later returns false.
        if (!port_ || jack_set_process_callback(client_, &TJackMidiInPort::Process, this) != 0 || jack_activate(client_) != 0)
            Close();
    }

    ~TJackMidiInPort() override { Close(); }

    bool ConnectFrom(const std::string& source)
    {
        return client_ && jack_connect(client_, source.c_str(), jack_port_name(port_)) == 0;
    }

private:
    void Close()
    {
        if (!client_)
            return;
        // Deactivating first stops the process callback before the client goes away.
        jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }

    static int Process(jack_nframes_t frames, void* self)
    {
        static_cast<TJackMidiInPort*>(self)->Take(frames);
        return 0;
    }

    void Take(jack_nframes_t frames)
    {
        void* buffer = jack_port_get_buffer(port_, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        if (count == 0)
            return;
        jack_nframes_t cycleFrames = 0;
        jack_time_t cycleUs = 0, nextUs = 0;
        float periodUs = 0;
        // Frame times are used only when JACK reports cycle times with a positive period;
        // otherwise each event gets the moment of processing.
        const bool timed = jack_get_cycle_times(client_, &cycleFrames, &cycleUs, &nextUs, &periodUs) == 0 && periodUs > 0;
        // What arrives in this cycle was written during the period before it, each message at
        // its frame: the same convention the sender's side keeps.
        const double periodStart = static_cast<double>(cycleUs) - periodUs;
        // For a 1024-frame period of about 21333 µs, a frame is about 20.8 µs, so an event at
        // frame 512 is stamped about 10667 µs after the period's start.
        const double usPerFrame = frames > 0 ? static_cast<double>(periodUs) / frames : 0.0;
        const int64_t nowUs = static_cast<int64_t>(jack_get_time());
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0)
                continue;
            const int64_t jackUs = timed ? static_cast<int64_t>(periodStart + event.time * usPerFrame) : nowUs;
            sink_(event.buffer, event.size, jackUs + jackToClockUs_);
        }
    }

    TSink sink_;
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    int64_t jackToClockUs_ = 0;
};

}  // namespace

std::unique_ptr<TJackMidiIn> TJackMidiIn::Connect(const std::string& source, const IClock& clock, TSink sink)
{
    auto port = std::make_unique<TJackMidiInPort>(clock, std::move(sink));
    // The returned null drops the port, whose destructor closes the client.
    if (!port->ConnectFrom(source))
        return nullptr;
    return port;
}

}  // namespace kantiro
