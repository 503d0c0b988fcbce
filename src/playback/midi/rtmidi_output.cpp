#include "midi/rtmidi_output.h"

#include "audio/audio_devices.h"

#include <RtMidi.h>
#include <jack/jack.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <thread>

namespace kantiro {

namespace {

const char* const kClientName = "Kantiro 4";
const char* const kPortName = "Midi-Ausgang";

RtMidi::Api RtApi(TMidiApi api)
{
    return api == TMidiApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

}  // namespace

QString MidiSystemUnavailableText(TMidiApi api, const char* reason)
{
    // Our own reasons are translated; RtMidi's own come as RtMidi words them.
    const QString why = QCoreApplication::translate("MidiSystem", reason);
    return (api == TMidiApi::Alsa ? QCoreApplication::translate("MidiSystem", "Der ALSA-Sequencer ist nicht verfügbar: %1")
                                  : QCoreApplication::translate("MidiSystem", "Der JACK-Server ist nicht verfügbar: %1"))
        .arg(why);
}

bool JackServerRunning()
{
    SilenceAudioLibraries();
    jack_client_t* client = jack_client_open("Kantiro 4 Test", JackNoStartServer, nullptr);
    if (!client)
        return false;
    jack_client_close(client);
    return true;
}

QString MidiPortDisplayName(TMidiApi api, const std::string& systemName)
{
    QString name = QString::fromStdString(systemName);
    if (api != TMidiApi::Alsa)
        return name;
    static const QRegularExpression address(QStringLiteral(" \\d+:\\d+$"));
    const QRegularExpressionMatch match = address.match(name);
    if (!match.hasMatch())
        return name;
    name.truncate(match.capturedStart());
    const qsizetype colon = name.indexOf(u':');
    if (colon > 0) {
        const QString client = name.left(colon);
        const QString port = name.mid(colon + 1);
        if (port.startsWith(client))
            return port;
    }
    return name;
}

std::unique_ptr<RtMidiOut> NewRtMidiOut(TMidiApi api)
{
    // Without the sequencer device or the JACK server RtMidi would fail as well, but after
    // printing to the terminal; ask quietly first.
    if (api == TMidiApi::Alsa && !QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
        throw RtMidiError(QT_TRANSLATE_NOOP("MidiSystem", "/dev/snd/seq fehlt"), RtMidiError::DRIVER_ERROR);
    if (api == TMidiApi::Jack && !JackServerRunning())
        throw RtMidiError(QT_TRANSLATE_NOOP("MidiSystem", "der JACK-Server läuft nicht"), RtMidiError::DRIVER_ERROR);
    return std::make_unique<RtMidiOut>(RtApi(api), kClientName);
}

TRtMidiOutput::TRtMidiOutput() : TRtMidiOutput(TRtMidiFactory(NewRtMidiOut))
{
}

TRtMidiOutput::TRtMidiOutput(TMidiSystemStart start) : factory_(NewRtMidiOut)
{
    if (start == TMidiSystemStart::AtOnce)
        Start();
}

TRtMidiOutput::TRtMidiOutput(const TRtMidiFactory& factory) : factory_(factory)
{
    Start();
}

void TRtMidiOutput::StartSystem()
{
    if (!out_)
        Start();
}

void TRtMidiOutput::Start()
{
    out_ = StartFirstMidiSystem(factory_, api_, startError_);
    if (out_) {
        out_->setErrorCallback(
            [](RtMidiError::Type type, const std::string& text, void* self) { OnError(type, text, self); }, this);
    }
}

TRtMidiOutput::~TRtMidiOutput() = default;

void TRtMidiOutput::OnError(int type, const std::string& text, void* self)
{
    auto* output = static_cast<TRtMidiOutput*>(self);
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
        // Warnings come from the system (a JACK server that is not running), not from a send.
        return;
    }
    output->failed_.store(true, std::memory_order_relaxed);
    if (!output->sending_.load(std::memory_order_relaxed))
        output->lastError_ = text;  // a send inside a pass reports by failed_ alone, without allocating
}

int TRtMidiOutput::NumDevs()
{
    // Neither system was there at the start: a JACK server may have been started since.
    if (!out_)
        Start();
    return out_ ? static_cast<int>(out_->getPortCount()) : 0;
}

void TRtMidiOutput::SetDeviceID(int id)
{
    if (!out_ || id < 0 || id >= NumDevs())
        throw EMidiOutputError(QCoreApplication::translate("RtMidiOutput", "Den Midi-Ausgang %1 gibt es nicht.").arg(id));
    failed_ = false;
    const std::string systemName = out_->getPortName(static_cast<unsigned>(id));
    if (failed_ || systemName.empty())
        throw EMidiOutputError(QCoreApplication::translate("RtMidiOutput", "Der Midi-Ausgang %1 lässt sich nicht abfragen: %2")
                                   .arg(id)
                                   .arg(QString::fromStdString(lastError_)));
    if (id != device_)
        Close();
    device_ = id;
    name_ = MidiPortDisplayName(api_, systemName);
}

bool TRtMidiOutput::Open()
{
    if (!out_ || device_ < 0)
        return false;
    if (out_->isPortOpen())
        return true;
    failed_ = false;
    out_->openPort(static_cast<unsigned>(device_), kPortName);
    if (failed_ || !out_->isPortOpen())
        return false;
    // JACK takes a new connection into its graph at a later period; what is sent before then
    // (the program changes at a song's start) would be lost. A long period is time enough.
    if (api_ == TMidiApi::Jack)
        std::this_thread::sleep_for(std::chrono::milliseconds(CloseDelayMs()));
    return true;
}

void TRtMidiOutput::Close()
{
    if (out_ && out_->isPortOpen())
        out_->closePort();
}

void TRtMidiOutput::Leave()
{
    Close();
    out_.reset();
}

bool TRtMidiOutput::IsOpen() const
{
    return out_ && out_->isPortOpen();
}

bool TRtMidiOutput::SharedWhileOpen() const
{
    return api_ == TMidiApi::Jack;
}

int TRtMidiOutput::CloseDelayMs() const
{
    // JACK hands messages over at the next period; give a long period time to pass.
    return api_ == TMidiApi::Jack ? 50 : 10;
}

bool TRtMidiOutput::Send(const uint8_t* bytes, size_t length) noexcept
{
    if (!out_ || !out_->isPortOpen())
        return false;
    failed_.store(false, std::memory_order_relaxed);
    sending_.store(true, std::memory_order_relaxed);
    try {
        out_->sendMessage(bytes, length);
    } catch (...) {
        failed_.store(true, std::memory_order_relaxed);
    }
    sending_.store(false, std::memory_order_relaxed);
    return !failed_.load(std::memory_order_relaxed);
}

bool TRtMidiOutput::PutShort(uint8_t status, uint8_t data1, uint8_t data2) noexcept
{
    const uint8_t bytes[3] = {status, data1, data2};
    return Send(bytes, ShortMessageLength(status));
}

bool TRtMidiOutput::PutLong(const uint8_t* buffer, size_t length) noexcept
{
    return length <= kMaxLongMessage && Send(buffer, length);
}

}  // namespace kantiro
