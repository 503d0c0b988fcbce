#pragma once

#include <cstdint>
#include <string>

namespace kantiro {

struct TypMidiEvent;
using PtrMidiEvent = TypMidiEvent*;

// Event kinds as they occur in the lists.
inline constexpr uint8_t kDTypeChannel = 1;
inline constexpr uint8_t kDTypeMeta = 2;  // meta events and system-exclusive messages
inline constexpr uint8_t kCommandSysEx = 0xF0;
inline constexpr uint8_t kCommandMeta = 0xFF;

inline constexpr int16_t kMetaText = 0x01;
inline constexpr int16_t kMetaTrackName = 0x03;
inline constexpr int16_t kMetaLyric = 0x05;
inline constexpr int16_t kMetaHead = 0x21;
inline constexpr int16_t kMetaEndOfTrack = 0x2F;
inline constexpr int16_t kMetaTempo = 0x51;
inline constexpr int16_t kMetaTimeSignature = 0x58;
inline constexpr int16_t kMetaKeySignature = 0x59;

// One event of a track list. Zero-initialised when created; owned by exactly one list.
struct TypMidiEvent {
    PtrMidiEvent NextEvent = nullptr;
    int32_t Position = 0;      // ticks from the start of the song
    int32_t TimePosition = 0;  // milliseconds from the start of the song
    int32_t DLength = 0;       // channel message: bytes incl. status; otherwise bytes in Meta
    int16_t MType = 0;         // meta type, -1 for channel and system-exclusive messages
    uint8_t Command = 0;       // status byte
    uint8_t DType = 0;         // kDTypeChannel or kDTypeMeta
    uint8_t Value[2] = {0, 0};     // data bytes as played and edited
    uint8_t ValueOrg[2] = {0, 0};  // data bytes as decoded
    std::string Meta;              // bytes of a meta or system-exclusive event, uninterpreted

    bool IsMeta(int16_t type) const { return Command == kCommandMeta && MType == type; }
    bool IsLyric() const { return IsMeta(kMetaLyric); }
    bool IsEndOfTrack() const { return IsMeta(kMetaEndOfTrack); }
    bool IsChannelMessage() const { return DType == kDTypeChannel; }
    uint8_t Channel() const { return Command & 0x0F; }
    uint8_t Kind() const { return Command & 0xF0; }
};

}  // namespace kantiro
