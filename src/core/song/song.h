#pragma once

#include "common/lyrics_encoding.h"
#include "song/audio/audio_song.h"
#include "song/event_pool.h"
#include "song/midi_event.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kantiro {

using AByte = std::string;  // a whole file while it is decoded

// One track: a singly linked list from a fixed head event to an end-of-track event.
struct TMyTrack {
    int32_t TrkEventCounter = 0;  // kept beside the list, not its length
    PtrMidiEvent TrkFirstEvent = nullptr;
    PtrMidiEvent TrkFirstNote = nullptr;
    PtrMidiEvent TrkLastEvent = nullptr;
    int32_t TrkLyricsCounter = 0;
    int32_t TrkMarkedTexts = 0;  // as decoded: text events that begin with a karaoke line mark
    // As decoded (format 1): per lyric event of the track, how many of the track's other events
    // stand before it on its tick, so that it can go back to its exact place (stacked verses).
    std::vector<int32_t> TrkLyricRanks;
    bool TrkOldLyrics = false;
    bool TrkOldZeiloe = false;
    int16_t TrkPatchNumber = 0;
    PtrMidiEvent TrkPlayEvent = nullptr;
};

struct TTempo {
    uint8_t Beat = 0;
    uint16_t Measure = 0;
    int32_t OldTempoLongInt = 0;
    int32_t OriginalTempoLongint = 0;
    int32_t SongPosition = -1;  // -1: not filled
    uint16_t Tempo = 0;         // quarter notes per minute
    int32_t TempoLongInt = 0;   // microseconds per quarter note
    int32_t Time = 0;
};
using ATempo = std::vector<TTempo>;

struct TTimeSign {
    uint8_t _32NotesInQNote = 0;
    uint8_t Denominator = 0;
    uint8_t Numerator = 0;
    int32_t SongPosition = -1;  // -1: not filled
    uint8_t TicksInMClick = 0;
};
using ATimeSign = std::vector<TTimeSign>;

// A stretch of the song with one tempo and one metre.
struct TTimeZone {
    uint16_t Measure = 0;
    uint8_t Beat = 0;
    uint16_t Ticks = 0;
    int32_t SongPosition = 0;
    uint8_t TS_Denominator = 0;
    uint8_t TS_Numerator = 0;
    uint16_t Tempo = 0;
    float TempoComp = 0;  // milliseconds per tick
    int32_t TempoLongInt = 0;
    int32_t Time = 0;
};
using ATimeZone = std::vector<TTimeZone>;

struct TKeySigns {
    PtrMidiEvent MidiEvent = nullptr;
    int32_t SF = 0;  // first data byte as unsigned: sharps 0..7 or 256 - flats
    int32_t MI = 0;  // 0 major, 1 minor
};
struct TKeySignArray {
    int32_t Elements = 0;
    std::vector<TKeySigns> ValArray;
};

// One line of the lyrics text.
struct TLyrics {
    QString DKE;
    QString DKE_NL;
    QString MTC;
    int32_t SongPosition = 0;
    int32_t TimePosition = 0;
    QString Text;
};
using ALyrics = std::vector<TLyrics>;

// One position of the prompter's cursor commands.
struct TDestHitPoints {
    int32_t SongPosition = 0;
    std::array<uint8_t, 6> ZeiloIndex{};
    uint8_t ZeiloType = 0;
    QString Text;
};
using ADestHitPoints = std::vector<TDestHitPoints>;

// The open song: its tracks, tempo map and lyrics.
struct TSong {
    QString MidiFileName;
    bool MidiFileLoaded = false;
    uint8_t MidiFileFormat = 0;
    uint16_t NumberOfSourceTracks = 0;
    uint16_t TimeBase = 0;
    std::vector<TMyTrack> MidiTrack;
    std::vector<TKeySignArray> KeySignArray;
    ATempo TempoArray;
    int32_t TempoArrayElements = 0;
    int32_t TempoArrayCounter = 0;
    ATimeSign TimeSignArray;
    int32_t TimeSignArrayElements = 0;
    int32_t TimeSignArrayCounter = 0;
    ATimeZone TimeZoneArray;
    int32_t TimeZoneArrayElements = 0;
    int32_t MaxSongPosition = 0;
    int32_t MaxSongPositionMeasure = 0;
    ALyrics LyricsArray;
    int32_t LyricsArrayElements = 0;
    int32_t LyricsArrayCounter = -1;
    ALyrics LyricsArrayCopy;
    TLyricsEncoding LyricsEncoding = TLyricsEncoding::Windows1252;  // of the lyric events, chosen on opening
    int32_t LyricsOffset = 0;
    // Tracks whose lyric events hold further verses sung to the notes of the song's lyrics; they
    // stay in their tracks as they are (found when the song is opened).
    std::vector<int> OtherVerseTracks;
    std::array<bool, 16> BassOnChannel{};
    int16_t ZeiloReadControllerTrack = -1;
    int16_t ZeiloReadCmdController = -1;
    int16_t ZeiloReadMidiChannel = -1;
    ADestHitPoints LyricsWorkArray;
    int32_t LyricsWorkArrayElements = 0;

    // Length of the song in milliseconds (the time of its last event), read by the player.
    int32_t SongLength = 0;
    // Position state kept beside the song by the transport and display.
    int32_t SongPositionTicks = 0;
    int32_t gCurrTimeZone = 0;
    int32_t gCurrTempo = 0;
    // Set by live timing capture; the next lyrics insertion refreshes the position texts.
    bool TimingChanged = false;
    // An audio song: the file its music comes from. Its lines and time map are the song's
    // own as in every song; it is saved into its sidecar LRC file, never into the audio file.
    std::optional<TAudioSong> Audio;

    TEventPool Pool;

    TSong() = default;
    TSong(const TSong&) = delete;
    TSong& operator=(const TSong&) = delete;
    // A moved song takes its events along (they stay where they are in the pool's blocks).
    TSong(TSong&&) noexcept = default;
    TSong& operator=(TSong&&) noexcept = default;
    ~TSong();

    TMyTrack& LyricsTrack() { return MidiTrack[NumberOfSourceTracks]; }
    TMyTrack& PrompterTrack() { return MidiTrack[NumberOfSourceTracks + 1u]; }
    int TrackCount() const { return static_cast<int>(MidiTrack.size()); }
    // The lines in use: LyricsArrayElements, never more than the array holds.
    size_t LyricsLineCount() const
    {
        return std::min(static_cast<size_t>(std::max(LyricsArrayElements, 0)), LyricsArray.size());
    }

    // List editing. Events are never linked before the head or after the end-of-track event.
    PtrMidiEvent NewEvent() { return Pool.New(); }
    void AppendEvent(TMyTrack& track, PtrMidiEvent event);
    void InsertEventAfter(TMyTrack& track, PtrMidiEvent previous, PtrMidiEvent event);
    // Unlinks and frees the event after previous; the counter drops by 1 while above floor.
    // Returns the event that now follows previous.
    PtrMidiEvent RemoveEventAfter(TMyTrack& track, PtrMidiEvent previous, int32_t counterFloor = 2);
};

// Frees every event of the song; arrays keep their contents until the next decode.
void ClearMidiMemory(TSong& song);

// A new event with the given fields, not yet linked.
PtrMidiEvent NewMetaEvent(TSong& song, int16_t type, int32_t position, std::string bytes);
PtrMidiEvent NewChannelEvent(TSong& song, uint8_t command, uint8_t data1, uint8_t data2, int32_t position);

}  // namespace kantiro
