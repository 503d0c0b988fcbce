#pragma once

#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/time/tempo_map.h"

#include <string_view>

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

// Opens song bytes as the program does (decoder, time map, words, lyric lines and their events).
// Returns whether the song has lines; EMidiError passes through.
inline bool OpenSongBytes(TSong& song, std::string_view bytes, const TSettings& settings)
{
    DecodeMidiBytes(song, bytes, settings);
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
    PrepareSongWords(song);
    if (song.LyricsArrayElements <= 0)
        return false;
    ReadSongLyrics(song, settings);
    InsertLyrics(song, settings);
    return true;
}

}  // namespace kantiro::fuzz
