#pragma once

#include "settings/settings.h"
#include "song/decoder.h"
#include "song/tempo_map.h"

#include <string>

namespace kantiro::fuzz {

// A song with a tempo change, so that times fall into more than one zone. Built once.
inline TSong& TwoZoneSong()
{
    static TSong song;
    static bool built = false;
    if (!built) {
        const std::string bytes("MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                                "MTrk\0\0\0\x14\0\xFF\x51\x03\x07\xA1\x20\x83\x60\xFF\x51\x03\x0F\x42\x40\x8F\x00\xFF\x2F\x00",
                                42);
        DecodeMidiBytes(song, bytes, TSettings());
        CompleteTempoAndMetreLists(song);
        SetTimeZones(song);
        SetTimePositions(song);
        song.MidiFileLoaded = true;
        built = true;
    }
    return song;
}

}  // namespace kantiro::fuzz
