/*
 * Writes 16- and 32-bit numbers low byte first into byte strings built by hand, for example 0x1234
 * as 0x34 then 0x12. The string must already reach past the written bytes.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kantiro::test {

// Little-endian numbers written into hand-made binary documents.
inline void Put16(std::string& bytes, std::size_t at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void Put32(std::string& bytes, std::size_t at, uint32_t value)
{
    // Low half first, so 0x11223344 lands as 44 33 22 11.
    Put16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace kantiro::test
