// The word and line steps of opening on songs built from arbitrary bytes: the input's lines are
// the syllables of a format 1 song, sung on a melody whose rests and lengths the bytes choose,
// once more on the same ticks in a second track when the first byte says so (stacked verses).
// The song is opened as the program opens it, then its lines are timed anew from the melody.
#include "fuzz_song.h"

#include "lyrics/timing/melody_timing.h"
#include "song/midi_error.h"
#include "song/song_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void PutVarLen(std::string& out, uint32_t value)
{
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) > 0)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

std::string Chunk(const std::string& body)
{
    const uint32_t n = static_cast<uint32_t>(body.size());
    return std::string("MTrk") + char(n >> 24) + char(n >> 16 & 0xFF) + char(n >> 8 & 0xFF) + char(n & 0xFF) + body;
}

void Meta(std::string& track, uint32_t delta, int type, std::string_view bytes)
{
    PutVarLen(track, delta);
    track += char(0xFF);
    track += char(type);
    PutVarLen(track, static_cast<uint32_t>(bytes.size()));
    track.append(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 20000)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool stacked = data[0] & 1;
    std::vector<std::string_view> syllables;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\n', start), input.size());
        syllables.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    // Each syllable on a note; its first byte sets the note's length and the rest after it.
    std::string melody, words, verse;
    Meta(melody, 0, 0x03, "Melody");
    uint32_t pending = 0;  // the rest before the next note
    uint32_t step = 0;     // ticks from the last syllable to the next
    for (std::string_view syllable : syllables) {
        const uint8_t shape = syllable.empty() ? 0 : static_cast<uint8_t>(syllable.front());
        const uint32_t length = 60u + 60u * (shape & 7);
        const uint32_t rest = 60u * (shape >> 5);
        PutVarLen(melody, pending);
        melody += "\x90\x3C\x64";
        PutVarLen(melody, length);
        melody += "\x80\x3C\x40";
        Meta(words, step, 0x05, syllable);
        Meta(verse, step, 0x05, syllable);
        pending = rest;
        step = length + rest;
    }
    Meta(melody, 0, 0x2F, {});
    Meta(words, 0, 0x2F, {});
    Meta(verse, 0, 0x2F, {});
    const int tracks = stacked ? 3 : 2;
    std::string file("MThd\0\0\0\x06\0\x01\0", 11);
    file += char(tracks);
    file += std::string("\x01\xE0", 2);
    file += Chunk(melody) + Chunk(words);
    if (stacked)
        file += Chunk(verse);

    static const kantiro::TSettings settings;
    kantiro::TSong song;
    try {
        if (kantiro::fuzz::OpenSongBytes(song, file, settings)) {
            (void)kantiro::PlaceLinesOnMelody(song, settings, std::nullopt);
            kantiro::InsertLyrics(song, settings);
        }
        (void)kantiro::EncodeFormat1(song, {});
    } catch (const kantiro::EMidiError&) {
    }
    return 0;
}
