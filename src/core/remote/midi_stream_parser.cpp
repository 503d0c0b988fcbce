#include "remote/midi_stream_parser.h"

namespace kantiro {

namespace {

// Data bytes of a system-common message; -1 for the undefined ones (F4, F5), which are ignored.
int SystemCommonDataBytes(uint8_t status)
{
    switch (status) {
    case 0xF1: return 1;  // MIDI Time Code quarter frame
    case 0xF2: return 2;  // Song Position Pointer
    case 0xF3: return 1;  // Song Select
    case 0xF6: return 0;  // Tune Request
    default: return -1;
    }
}

}  // namespace

bool TMidiStreamParser::Put(uint8_t byte, int64_t timeUs, TMidiMessage& message)
{
    if (byte >= 0xF8) {
        // Real-time bytes stand alone and may come between any two bytes.
        message = TMidiMessage{};
        message.Status = byte;
        message.TimeUs = timeUs;
        return true;
    }
    if (byte == 0xF7) {
        const bool complete = inSysEx_ && !sysExTooLong_ && sysExLength_ < sysEx_.size();
        inSysEx_ = false;
        status_ = 0;
        running_ = 0;
        if (!complete)
            return false;
        sysEx_[sysExLength_++] = byte;
        message = TMidiMessage{};
        message.Status = 0xF0;
        message.SysEx = sysEx_;
        message.SysExLength = sysExLength_;
        message.TimeUs = timeUs;
        return true;
    }
    if (byte & 0x80) {
        // A status byte ends whatever was being collected; an unfinished message is lost.
        inSysEx_ = false;
        count_ = 0;
        if (byte == 0xF0) {
            inSysEx_ = true;
            sysExTooLong_ = false;
            sysEx_[0] = byte;
            sysExLength_ = 1;
            status_ = 0;
            running_ = 0;
            return false;
        }
        if (byte >= 0xF0) {
            running_ = 0;
            const int needed = SystemCommonDataBytes(byte);
            status_ = needed < 0 ? 0 : byte;
            needed_ = static_cast<uint8_t>(needed < 0 ? 0 : needed);
            if (needed == 0) {
                status_ = 0;
                message = TMidiMessage{};
                message.Status = byte;
                message.TimeUs = timeUs;
                return true;
            }
            return false;
        }
        status_ = running_ = byte;
        needed_ = (byte & 0xF0) == 0xC0 || (byte & 0xF0) == 0xD0 ? 1 : 2;
        return false;
    }
    if (inSysEx_) {
        if (sysExLength_ < sysEx_.size())
            sysEx_[sysExLength_++] = byte;
        else
            sysExTooLong_ = true;
        return false;
    }
    if (status_ == 0) {
        if (running_ == 0)
            return false;  // a data byte without a status
        status_ = running_;
        needed_ = (running_ & 0xF0) == 0xC0 || (running_ & 0xF0) == 0xD0 ? 1 : 2;
        count_ = 0;
    }
    data_[count_++] = byte;
    if (count_ < needed_)
        return false;
    message = TMidiMessage{};
    message.Status = status_;
    message.Data1 = data_[0];
    message.Data2 = needed_ == 2 ? data_[1] : 0;
    message.TimeUs = timeUs;
    // A channel message may be followed by data bytes alone (running status); a system-common
    // one may not.
    status_ = 0;
    count_ = 0;
    return true;
}

}  // namespace kantiro
