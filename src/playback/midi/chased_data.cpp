/*
 * Keeps the per-channel restore table current from each event that passes, chosen by status kind
 * and controller number, so that a start in the middle of a song can resend the last banks,
 * program, main controllers and pitch bend.
 */
#include "midi/chased_data.h"

#include "song/midi_event.h"

namespace kantiro {

void ChaseUpdate(TChasedData& ChasedData, const TypMidiEvent& event) noexcept
{
    // System and meta events carry no channel; their low nibble would otherwise pick a channel.
    if (event.Command >= 0xF0)
        return;
    TChasedChannel& channel = ChasedData[event.Command & 0x0F];
    const uint8_t value = event.Value[1];
    switch (event.Command & 0xF0) {
    case 0xB0:
        switch (event.Value[0]) {
        case 0: channel.BankMSB = value; break;
        case 7: channel.Volume = value; break;
        case 10: channel.Pan = value; break;
        case 11: channel.Expression = value; break;
        case 32: channel.BankLSB = value; break;
        case 91: channel.Reverb = value; break;
        case 93: channel.Chorus = value; break;
        default: break;
        }
        break;
    case 0xC0:
        channel.Program = event.Value[0];
        break;
    case 0xE0:
        // Pitch bend has its LSB in the first data byte and its MSB in the second.
        channel.PitchBendLSB = event.Value[0];
        channel.PitchBendMSB = value;
        break;
    default:
        break;
    }
}

}  // namespace kantiro
