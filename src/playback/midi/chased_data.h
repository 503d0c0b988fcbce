#pragma once

#include <array>
#include <cstdint>

namespace kantiro {

struct TypMidiEvent;

// Remembered state of one MIDI channel, so that playback from the middle of a song can restore
// programs and the main controllers first. 255 in a bank field: not seen.
struct TChasedChannel {
    uint8_t Chorus = 0;
    uint8_t BankMSB = 255;
    uint8_t BankLSB = 255;
    uint8_t Expression = 127;
    uint8_t Reverb = 40;
    uint8_t Pan = 64;
    uint8_t Program = 0;
    uint8_t PitchBendLSB = 0;
    uint8_t PitchBendMSB = 64;
    uint8_t Volume = 100;
};
using TChasedData = std::array<TChasedChannel, 16>;

// Takes a sent or passed-over event into the table; events other than bank, volume, pan,
// expression, reverb and chorus controllers, program changes and pitch bend change nothing.
void ChaseUpdate(TChasedData& ChasedData, const TypMidiEvent& event) noexcept;

}  // namespace kantiro
