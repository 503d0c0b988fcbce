/*
 * Writes Standard MIDI File bytes for tests. TTrackBytes collects one track body from events, meta
 * events and raw bytes, each event behind a variable-length delta, and Chunk wraps that body in an
 * MTrk header. SmfFile puts the MThd header in front of a list of chunks. Both the chunk length
 * and the track count can be given values that disagree with the data, so tests can also build
 * broken files.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kantiro::test {

// Builds Standard MIDI File bytes that a test can read line by line.
class TTrackBytes {
public:
    // An event: delta time, then its bytes exactly as given (status optional for running status).
    TTrackBytes& Event(uint32_t delta, std::initializer_list<int> bytes)
    {
        Delta(delta);
        for (int b : bytes)
            body_.push_back(static_cast<char>(b));
        return *this;
    }
    TTrackBytes& Meta(uint32_t delta, int type, const std::string& data)
    {
        Delta(delta);
        body_.push_back('\xFF');
        body_.push_back(static_cast<char>(type));
        VarLen(static_cast<uint32_t>(data.size()));
        body_ += data;
        return *this;
    }
    TTrackBytes& Lyric(uint32_t delta, const std::string& text) { return Meta(delta, 0x05, text); }
    TTrackBytes& End(uint32_t delta = 0) { return Meta(delta, 0x2F, ""); }
    TTrackBytes& Raw(const std::string& bytes)
    {
        body_ += bytes;
        return *this;
    }

    std::string Chunk() const { return Chunk(static_cast<uint32_t>(body_.size())); }
    std::string Chunk(uint32_t declaredLength) const
    {
        std::string chunk = "MTrk";
        // The length is written big-endian in four bytes.
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<char>(declaredLength >> shift & 0xFF));
        return chunk + body_;
    }

private:
    void Delta(uint32_t delta) { VarLen(delta); }
    void VarLen(uint32_t value)
    {
        std::string groups;
        do {
            // Seven-bit groups go in from the lowest. Each group inserted in front of an earlier
            // one gets the high bit, so only the last byte has it clear: 480 gives 96 first, then
            // 3 with the high bit, 0x83 0x60.
            groups.insert(groups.begin(), static_cast<char>((value & 0x7F) | (groups.empty() ? 0 : 0x80)));
            value >>= 7;
        } while (value);
        body_ += groups;
    }
    std::string body_;
};

inline std::string SmfFile(int format, int division, const std::vector<std::string>& chunks, int trackCount = -1)
{
    const int count = trackCount < 0 ? static_cast<int>(chunks.size()) : trackCount;
    std::string file("MThd\0\0\0\x06", 8);
    // Format, track count and division each go out as two big-endian bytes.
    for (int value : {format, count, division}) {
        file.push_back(static_cast<char>(value >> 8 & 0xFF));
        file.push_back(static_cast<char>(value & 0xFF));
    }
    for (const std::string& chunk : chunks)
        file += chunk;
    return file;
}

}  // namespace kantiro::test
