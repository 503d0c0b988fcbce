// Feeds arbitrary bytes to the decoder, the time map and the reading of the lyric lines, as
// opening a song does.
#include "fuzz_song.h"

#include "song/midi_error.h"
#include "song/song_writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kantiro::TSettings settings;
    kantiro::TSong song;
    try {
        kantiro::fuzz::OpenSongBytes(song, std::string_view(reinterpret_cast<const char*>(data), size), settings);
        (void)kantiro::EncodeFormat1(song, {});
    } catch (const kantiro::EMidiError&) {
    }
    return 0;
}
