#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kantiro::test {

// One event of a track chunk as a file holds it: a note-off in either spelling reads as a
// note-on of velocity 0, the end of the track is left out (the writer moves it to the song's end).
struct TFileEvent {
    int64_t Tick = 0;
    int Status = 0;        // 0xFF for meta events, 0xF0/0xF7 for system-exclusive ones
    int MetaType = -1;
    std::string Data;      // the data bytes of a channel message, or the meta/system-exclusive bytes

    bool operator==(const TFileEvent& other) const
    {
        return std::tie(Tick, Status, MetaType, Data) == std::tie(other.Tick, other.Status, other.MetaType, other.Data);
    }
};
using AFileTrack = std::vector<TFileEvent>;

inline void PrintTo(const TFileEvent& e, std::ostream* out)
{
    *out << '@' << e.Tick << " status " << e.Status << " meta " << e.MetaType << " \"" << e.Data << '"';
}

// The track chunks of a Standard MIDI File, event by event, read independently of the decoder
// under test. A damaged chunk ends where it cannot be read on.
inline std::vector<AFileTrack> FileTracks(const std::string& bytes)
{
    std::vector<AFileTrack> tracks;
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    size_t at = 14;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = uint32_t(byte(at + 4)) << 24 | uint32_t(byte(at + 5)) << 16 | uint32_t(byte(at + 6)) << 8 | byte(at + 7);
        const bool isTrack = bytes.compare(at, 4, "MTrk") == 0;
        const size_t end = std::min(bytes.size(), at + 8 + length);
        size_t i = at + 8;
        at = end;
        if (!isTrack)
            continue;
        AFileTrack& track = tracks.emplace_back();
        int64_t tick = 0;
        int running = 0;
        const auto varLen = [&](uint32_t& value) {
            value = 0;
            for (int k = 0; k < 4 && i < end; ++k) {
                const uint8_t b = byte(i++);
                value = value << 7 | (b & 0x7F);
                if (b < 0x80)
                    return true;
            }
            return false;
        };
        while (i < end) {
            uint32_t delta = 0;
            if (!varLen(delta) || i >= end)
                break;
            tick += delta;
            TFileEvent e;
            e.Tick = tick;
            int status = byte(i);
            if (status >= 0x80)
                ++i;
            else
                status = running;
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF && i < end)
                    e.MetaType = byte(i++);
                uint32_t size = 0;
                if (!varLen(size) || i + size > end)
                    break;
                e.Status = status;
                e.Data = bytes.substr(i, size);
                i += size;
                if (e.MetaType == 0x2F)
                    continue;
            } else if (status >= 0x80) {
                running = status;
                const size_t size = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (i + size > end)
                    break;
                e.Status = status;
                e.Data = bytes.substr(i, size);
                i += size;
                if ((status & 0xF0) == 0x80) {
                    e.Status = 0x90 | (status & 0x0F);
                    e.Data[1] = '\0';
                }
            } else {
                break;  // no status to run on
            }
            track.push_back(e);
        }
    }
    return tracks;
}

}  // namespace kantiro::test
