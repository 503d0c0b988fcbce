// Our decoder in the peer comparison of bench/peers/compare_decoders.sh: DecodeMidiBytes over
// files held in memory, timed by the loop every harness there shares.
// By default one song is reused, freed with ClearMidiMemory after each file, as the program does
// when it opens one song after another (its event pool then allocates nothing for events);
// --new-song-per-file builds a fresh TSong for every file, as the peers build a fresh result.

#include "peers/harness_common.h"

#include "settings/settings.h"
#include "song/decoder.h"
#include "song/song.h"

#include <cstring>
#include <memory>

using namespace kantiro;

namespace {

uint64_t CountDecoded(const TSong& song)
{
    uint64_t count = song.MidiTrack.size();
    for (const TMyTrack& track : song.MidiTrack)
        count += static_cast<uint64_t>(track.TrkEventCounter);
    return count;
}

// Frees the events also when the decoder throws, as its contract asks.
uint64_t DecodeAndFree(TSong& song, std::string_view bytes, const TSettings& settings)
{
    struct TFreeEvents {
        TSong& song;
        ~TFreeEvents() { ClearMidiMemory(song); }
    } freeEvents{song};
    DecodeMidiBytes(song, bytes, settings);
    return CountDecoded(song);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool newSongPerFile = argc > 1 && std::strcmp(argv[1], "--new-song-per-file") == 0;
    if (newSongPerFile) {
        --argc;
        ++argv;
    }
    const TSettings settings;
    TSong reusedSong;
    return peers::RunHarness(argc, argv, [&](std::string_view bytes) {
        if (!newSongPerFile)
            return DecodeAndFree(reusedSong, bytes, settings);
        TSong song;
        return DecodeAndFree(song, bytes, settings);
    });
}
