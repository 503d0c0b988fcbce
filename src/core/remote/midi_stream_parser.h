#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kantiro {

// One complete MIDI message taken from an input stream.
struct TMidiMessage {
    static constexpr size_t kMaxSysEx = 16;  // longer system-exclusive messages are of no use here

    uint8_t Status = 0;  // the status byte; 0xF0 for a system-exclusive message
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    uint8_t SysExLength = 0;  // bytes in SysEx, F0 and F7 included
    std::array<uint8_t, kMaxSysEx> SysEx{};
    int64_t TimeUs = 0;  // when its last byte arrived

    uint8_t Kind() const { return Status < 0xF0 ? Status & 0xF0 : Status; }
    uint8_t Channel() const { return Status & 0x0F; }
    bool IsNoteOn() const { return Kind() == 0x90 && Data2 > 0; }
    bool IsNoteOff() const { return Kind() == 0x80 || (Kind() == 0x90 && Data2 == 0); }
};

// Turns the bytes of a MIDI input into messages, as a receiving instrument does: running
// status, real-time bytes (F8-FF) anywhere, even inside a system-exclusive message, without
// disturbing it; a message cut short by the next status byte is dropped, as are data bytes
// without a status. System-exclusive messages longer than TMidiMessage::kMaxSysEx are dropped
// whole (the only one understood here, the MIDI Time Code full frame, has 10 bytes).
// Thread safety: one thread.
class TMidiStreamParser {
public:
    // Takes one byte; true when it completes a message, which is then in `message`.
    bool Put(uint8_t byte, int64_t timeUs, TMidiMessage& message);
    // Forgets a system-exclusive message in progress (its end was cut off on the way here).
    void AbortSysEx() { inSysEx_ = false; }
    // Forgets everything, running status included (the input was closed and opened again).
    void Reset() { *this = TMidiStreamParser(); }

private:
    uint8_t status_ = 0;   // the message being collected, 0 for none
    uint8_t running_ = 0;  // the channel status that data bytes alone continue
    uint8_t needed_ = 0;   // data bytes of the message
    uint8_t count_ = 0;    // data bytes collected
    uint8_t data_[2] = {};
    bool inSysEx_ = false;
    bool sysExTooLong_ = false;
    uint8_t sysExLength_ = 0;
    std::array<uint8_t, TMidiMessage::kMaxSysEx> sysEx_{};
};

}  // namespace kantiro
