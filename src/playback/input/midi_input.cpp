/*
 * Receives MIDI through RtMidi on the ALSA sequencer or JACK. NewRtMidiIn checks that a system is
 * there before building an RtMidiIn for it; Start picks the first system through the factory and
 * installs the error and message callbacks. Each message is stamped with the given clock's time,
 * or with JACK's frame time, copied into a fixed-size item and pushed into a single-producer ring
 * that the owner drains. Open finds a source by its display name; with JACK it connects a
 * TJackMidiIn port instead of opening the source through RtMidi.
 */
#include "input/midi_input.h"

#include <RtMidi.h>

#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace kantiro {

namespace {

const char* const kClientName = "Kantiro 4";
const char* const kPortName = "Midi-Eingang";

}  // namespace

std::unique_ptr<RtMidiIn> NewRtMidiIn(TMidiApi api)
{
    // As for the outputs: ask quietly first, RtMidi would print its failure to the terminal.
    if (api == TMidiApi::Alsa && !QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
        throw RtMidiError(QT_TRANSLATE_NOOP("MidiSystem", "/dev/snd/seq fehlt"), RtMidiError::DRIVER_ERROR);
    if (api == TMidiApi::Jack && !JackServerRunning())
        throw RtMidiError(QT_TRANSLATE_NOOP("MidiSystem", "der JACK-Server läuft nicht"), RtMidiError::DRIVER_ERROR);
    return std::make_unique<RtMidiIn>(api == TMidiApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK, kClientName);
}

const TRtMidiInFactory& NoMidiSystem()
{
    // A factory that always returns null, so Start finds no system and the input stays closed.
    static const TRtMidiInFactory none = [](TMidiApi) { return std::unique_ptr<RtMidiIn>(); };
    return none;
}

TMidiInput::TMidiInput(const IClock& clock) : TMidiInput(clock, TRtMidiInFactory(NewRtMidiIn))
{
}

// With a deferred start the system is started later by StartSystem, PortNames or Open.
TMidiInput::TMidiInput(const IClock& clock, TMidiSystemStart start) : clock_(clock), factory_(NewRtMidiIn)
{
    if (start == TMidiSystemStart::AtOnce)
        Start();
}

TMidiInput::TMidiInput(const IClock& clock, const TRtMidiInFactory& factory) : clock_(clock), factory_(factory)
{
    Start();
}

void TMidiInput::StartSystem()
{
    if (!in_)
        Start();
}

TMidiInput::~TMidiInput()
{
    Close();
}

void TMidiInput::Start()
{
    in_ = StartFirstMidiSystem(factory_, api_, startError_);
    if (!in_)
        return;
    // Errors other than warnings set failed_, which Open reads right after openPort.
    in_->setErrorCallback([](RtMidiError::Type type, const std::string& text, void* self) { OnError(type, text, self); },
                          this);
    // Clocks, time code and active sensing are what following and the status need.
    in_->ignoreTypes(false, false, false);
    in_->setCallback(&TMidiInput::OnMessage, this);
}

void TMidiInput::OnError(int type, const std::string&, void* self)
{
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
        static_cast<TMidiInput*>(self)->failed_ = true;
}

// RtMidi's own timestamp is ignored; Receive stamps with the given clock instead.
void TMidiInput::OnMessage(double, std::vector<unsigned char>* message, void* self)
{
    if (message && !message->empty())
        static_cast<TMidiInput*>(self)->Receive(message->data(), message->size());
}

void TMidiInput::Receive(const uint8_t* bytes, size_t length) noexcept
{
    ReceiveAt(bytes, length, clock_.NowUs());
}

void TMidiInput::ReceiveAt(const uint8_t* bytes, size_t length, int64_t timeUs) noexcept
{
    TStampedMidi item;
    item.TimeUs = timeUs;
    item.Cut = length > TStampedMidi::kBytes;
    // A 30-byte system-exclusive message keeps its first 22 bytes, with Length 22 and Cut set.
    item.Length = static_cast<uint8_t>(std::min(length, TStampedMidi::kBytes));
    std::memcpy(item.Bytes, bytes, item.Length);
    // A full ring rejects the item; the drop is only counted, and TakeLost hands the count to the
    // owner.
    if (!ring_.Push(item))
        lost_.fetch_add(1, std::memory_order_relaxed);
}

QStringList TMidiInput::PortNames()
{
    // Neither system was there at the start: a JACK server may have been started since.
    if (!in_)
        Start();
    QStringList names;
    if (!in_)
        return names;
    const unsigned count = in_->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const std::string name = in_->getPortName(i);
        // Nameless ports are skipped; names are shown as the outputs show them.
        if (!name.empty())
            names << MidiPortDisplayName(api_, name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorted by the locale's collation, ignoring case.
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

int TMidiInput::FindPort(const QString& name)
{
    if (!in_)
        return -1;
    const unsigned count = in_->getPortCount();
    for (unsigned i = 0; i < count; ++i)
        if (MidiPortDisplayName(api_, in_->getPortName(i)) == name)
            return static_cast<int>(i);
    return -1;
}

bool TMidiInput::Open(const QString& name)
{
    // Releases any open source, including a JACK port, before the new one is sought.
    Close();
    if (!in_)
        Start();
    const int port = FindPort(name);
    if (port < 0)
        return false;
    if (api_ == TMidiApi::Jack) {
        // RtMidi's name for a JACK source is its JACK port name, which jack_connect takes.
        jack_ = TJackMidiIn::Connect(in_->getPortName(static_cast<unsigned>(port)), clock_,
                                     [this](const uint8_t* bytes, size_t length, int64_t timeUs) { ReceiveAt(bytes, length, timeUs); });
        if (!jack_)
            return false;
        open_ = name;
        return true;
    }
    // Reset so that only an error from this openPort counts; a thrown exception counts as well.
    failed_ = false;
    try {
        in_->openPort(static_cast<unsigned>(port), kPortName);
    } catch (const std::exception&) {
        failed_ = true;
    }
    if (failed_ || !in_->isPortOpen()) {
        // Close also clears the open name after a failure.
        Close();
        return false;
    }
    open_ = name;
    return true;
}

void TMidiInput::Close()
{
    // Dropping the JACK port closes its client, so the sink is not called after this.
    jack_.reset();
    if (in_ && in_->isPortOpen())
        in_->closePort();
    open_.clear();
}

bool TMidiInput::IsOpen() const
{
    return jack_ || (in_ && in_->isPortOpen());
}

}  // namespace kantiro
