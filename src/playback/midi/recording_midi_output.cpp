/*
 * Keeps every message sent to it instead of playing it: records_ holds each message's clock
 * reading, monotonic time and place in bytes_, and bytes_ holds all messages' bytes one after
 * another. PutShort and PutLong go through Record, and Messages copies them back out.
 */
#include "midi/recording_midi_output.h"

#include <chrono>

#include <QCoreApplication>

namespace kantiro {

TRecordingMidiOutput::TRecordingMidiOutput(const IClock& clock, QStringList deviceNames, size_t capacityMessages,
                                           size_t capacityBytes)
    : clock_(clock), names_(std::move(deviceNames))
{
    // Reserving up front lets Record stay within capacity, so a pass never allocates; once
    // capacity is used up, messages are refused rather than the buffers grown.
    records_.reserve(capacityMessages);
    bytes_.reserve(capacityBytes);
}

void TRecordingMidiOutput::SetDeviceID(int id)
{
    if (id < 0 || id >= names_.size() || UnreadableDevices.count(id))
        throw EMidiOutputError(
            QCoreApplication::translate("RecordingMidiOutput", "Midi-Ausgang %1 lässt sich nicht abfragen.").arg(id));
    // Choosing another device closes the open one; choosing the same id keeps it open.
    if (id != device_)
        open_ = false;
    device_ = id;
    name_ = names_[id];
}

bool TRecordingMidiOutput::Open()
{
    if (device_ < 0 || FailOpen)
        return false;
    // OpenCount counts only changes from closed to open.
    if (!open_)
        ++OpenCount;
    open_ = true;
    return true;
}

bool TRecordingMidiOutput::PutShort(uint8_t status, uint8_t data1, uint8_t data2) noexcept
{
    // The default FailStatus of -1 never equals a uint8_t status, so nothing is refused unless a
    // test sets it.
    if (status == FailStatus)
        return false;
    const uint8_t bytes[3] = {status, data1, data2};
    return Record(bytes, ShortMessageLength(status));
}

bool TRecordingMidiOutput::PutLong(const uint8_t* buffer, size_t length) noexcept
{
    return length <= kMaxLongMessage && Record(buffer, length);
}

bool TRecordingMidiOutput::Record(const uint8_t* bytes, size_t length) noexcept
{
    // With 10 bytes of room left, a 12-byte message is refused here.
    if (!open_ || records_.size() == records_.capacity() || bytes_.capacity() - bytes_.size() < length)
        return false;
    const int64_t steadyNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // The offset is taken before the insert, so it points at where this message's bytes begin.
    records_.push_back({clock_.NowMs(), steadyNs, bytes_.size(), length});
    bytes_.insert(bytes_.end(), bytes, bytes + length);
    return true;
}

std::vector<TSentMessage> TRecordingMidiOutput::Messages() const
{
    std::vector<TSentMessage> messages;
    messages.reserve(records_.size());
    for (const TRecord& record : records_) {
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(record.Offset);
        messages.push_back({record.TimeMs, record.SteadyNs,
                            std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(record.Length))});
    }
    return messages;
}

void TRecordingMidiOutput::Clear()
{
    // clear keeps the reserved capacity, so recording can go on without allocating.
    records_.clear();
    bytes_.clear();
}

}  // namespace kantiro
