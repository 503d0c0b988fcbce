#pragma once

#include "clock.h"
#include "midi/midi_output.h"

#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

namespace kantiro {

// One message as the recording output received it.
struct TSentMessage {
    int64_t TimeMs = 0;     // reading of the output's clock
    int64_t SteadyNs = 0;   // monotonic clock in nanoseconds, for lateness figures
    std::vector<uint8_t> Bytes;
};

// An output that keeps every message instead of playing it: for tests and benchmarks.
// Recording takes no memory until `capacityBytes`/`capacityMessages` are used up; further
// messages are refused, like a port whose driver gives up.
// Thread safety: as TMidiOutput; Messages() and Clear() only while no pass sends.
class TRecordingMidiOutput final : public TMidiOutput {
public:
    explicit TRecordingMidiOutput(const IClock& clock, QStringList deviceNames = {QStringLiteral("Aufnahme")},
                                  size_t capacityMessages = 1 << 16, size_t capacityBytes = 1 << 20);

    int NumDevs() override { return static_cast<int>(names_.size()); }
    void SetDeviceID(int id) override;
    int DeviceID() const override { return device_; }
    QString ProductName() const override { return name_; }
    bool Open() override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int CloseDelayMs() const override { return 0; }
    bool PutShort(uint8_t status, uint8_t data1, uint8_t data2) noexcept override;
    bool PutLong(const uint8_t* buffer, size_t length) noexcept override;

    std::vector<TSentMessage> Messages() const;
    void Clear();
    // The ports change as when a device is plugged in or out (numbers follow the new list).
    void SetDeviceNames(const QStringList& names) { names_ = names; }

    // Behaviour of a faulty system, for tests.
    std::set<int> UnreadableDevices;  // SetDeviceID throws for these
    bool FailOpen = false;
    int FailStatus = -1;              // PutShort refuses messages with this status byte
    int OpenCount = 0;
    int CloseCount = 0;

private:
    bool Record(const uint8_t* bytes, size_t length) noexcept;

    struct TRecord {
        int64_t TimeMs;
        int64_t SteadyNs;
        size_t Offset;
        size_t Length;
    };
    const IClock& clock_;
    QStringList names_;
    int device_ = -1;
    QString name_;
    bool open_ = false;
    std::vector<TRecord> records_;
    std::vector<uint8_t> bytes_;
};

}  // namespace kantiro
