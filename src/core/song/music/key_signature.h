#pragma once

#include <cstdint>

namespace kantiro {

// Moves a key signature's sharps/flats byte (as stored in the file, -7..7 as 249..255 and
// 0..7) by s semitones, through the tonic of its major key. Bytes that are no valid value,
// and an amount of 0, come back unchanged.
uint8_t TransposeKeySignature(uint8_t SF, int s);

}  // namespace kantiro
