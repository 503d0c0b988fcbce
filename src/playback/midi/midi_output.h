#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kantiro {

// A device that cannot be selected or queried.
class EMidiOutputError : public std::runtime_error {
public:
    explicit EMidiOutputError(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

// Number of bytes of a channel message with this status byte (2 for program change and
// channel pressure, 3 otherwise).
inline size_t ShortMessageLength(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// The longest system-exclusive message a port takes, status byte included.
inline constexpr size_t kMaxLongMessage = 65535;

// A MIDI output port of the system, selected by its device number.
// Thread safety: selecting, opening and closing happen on one thread (the UI) while no pass
// sends; PutShort/PutLong are then called by the player's dispatcher. They never throw and
// never block, so they can run inside a dispatch pass.
class TMidiOutput {
public:
    virtual ~TMidiOutput() = default;

    // Number of output devices of the system (asks the system again).
    virtual int NumDevs() = 0;
    // Selects device `id` and loads its name; throws EMidiOutputError for a device that cannot
    // be queried. Closes a different device that is open.
    virtual void SetDeviceID(int id) = 0;
    virtual int DeviceID() const = 0;
    // Name of the selected device, stable across restarts so it can be stored.
    virtual QString ProductName() const = 0;
    // True when the device is open afterwards (also when it already was); false on failure.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Milliseconds to wait after the last message before closing, so that it still leaves.
    virtual int CloseDelayMs() const { return 10; }
    // True for a port that others can use while it is open, so it stays open from one song
    // to the next instead of being given back after each.
    virtual bool SharedWhileOpen() const { return false; }

    // One channel message (2 or 3 bytes by its status). False when the port is not open or
    // the driver refuses.
    virtual bool PutShort(uint8_t status, uint8_t data1, uint8_t data2) noexcept = 0;
    // A system-exclusive message; the bytes are copied. False when longer than
    // kMaxLongMessage, when the port is not open or when the driver refuses.
    virtual bool PutLong(const uint8_t* buffer, size_t length) noexcept = 0;
};

}  // namespace kantiro
