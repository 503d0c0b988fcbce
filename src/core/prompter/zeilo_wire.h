#pragma once

#include "song/prompter_signature.h"

#include <cstdint>

namespace kantiro::zeilo {

// Codes of the prompter's download stream and cursor commands. Every code travels as the
// data byte of a control change, so each is below 128.
inline constexpr uint8_t kHeaderStart = kZeiloHeaderStart;
inline constexpr uint8_t kIdentificationEnd = kZeiloHeaderIdentEnd;
inline constexpr uint8_t kHeaderSettings = 15;
inline constexpr uint8_t kFontCode = 18;
inline constexpr uint8_t kFontHeightCode = 19;
inline constexpr uint8_t kInverseCode = 26;
inline constexpr uint8_t kTextFollows = 22;
inline constexpr uint8_t kCommandFollows = 23;
inline constexpr uint8_t kStreamEnd = 12;

inline constexpr uint8_t kChordLineMark = 11;
inline constexpr uint8_t kLineBreak = 13;
inline constexpr uint8_t kEscape = 27;        // the next byte is a character code minus 128
inline constexpr uint8_t kUnshowable = 39;    // escaped stand-in for characters beyond Latin-1

inline constexpr uint8_t kColumnCode = 9;
inline constexpr uint8_t kLineCode = 10;      // the line, or its last two decimal digits
inline constexpr uint8_t kHundredsCode = 16;  // the hundreds of the line

// Numbers inside commands are sent biased, so 0..99 become 28..127.
inline constexpr int kNumberBias = 28;
inline constexpr int kWideColumn = 127;  // any column of 100 or more

// Marker notes that let a Yamaha Tyros accept the stream.
inline constexpr uint8_t kYamahaMarkerKey = 36;

}  // namespace kantiro::zeilo
