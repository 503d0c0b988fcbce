// Feeds arbitrary bytes to the decoder, the time map and the reading of the lyric lines, as
// opening a song does.
#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/song_writer.h"
#include "song/tempo_map.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kantiro::TSettings settings;
    kantiro::TSong song;
    try {
        kantiro::DecodeMidiBytes(song, std::string_view(reinterpret_cast<const char*>(data), size), settings);
        kantiro::CompleteTempoAndMetreLists(song);
        kantiro::SetTimeZones(song);
        kantiro::SetTimePositions(song);
        kantiro::ApplyClosingZoneTime(song);
        kantiro::PrepareSongWords(song);
        if (song.LyricsArrayElements > 0) {
            kantiro::ReadSongLyrics(song, settings);
            kantiro::InsertLyrics(song, settings);
        }
        (void)kantiro::EncodeFormat1(song, {});
    } catch (const kantiro::EMidiError&) {
    }
    return 0;
}
