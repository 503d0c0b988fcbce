/*
 * Makes a deep copy of a song with pooled events of its own, and estimates how much memory a song
 * holds. Plain fields and arrays are assigned one by one. Events are counted first so the pool is
 * reserved once, then copied track by track. A map from each source event to its copy lets the
 * first-note, play and key-signature pointers be redirected to the copy.
 */
#include "song/song_copy.h"

#include <unordered_map>

namespace kantiro {

// A field added to the song must be copied below as well: this size reminds of it.
static_assert(sizeof(TSong) == 656, "TSong changed: copy the new field in CopySong");

TSong CopySong(const TSong& from)
{
    TSong to;
    to.MidiFileName = from.MidiFileName;
    to.MidiFileLoaded = from.MidiFileLoaded;
    to.MidiFileFormat = from.MidiFileFormat;
    to.NumberOfSourceTracks = from.NumberOfSourceTracks;
    to.TimeBase = from.TimeBase;
    to.TempoArray = from.TempoArray;
    to.TempoArrayElements = from.TempoArrayElements;
    to.TempoArrayCounter = from.TempoArrayCounter;
    to.TimeSignArray = from.TimeSignArray;
    to.TimeSignArrayElements = from.TimeSignArrayElements;
    to.TimeSignArrayCounter = from.TimeSignArrayCounter;
    to.TimeZoneArray = from.TimeZoneArray;
    to.TimeZoneArrayElements = from.TimeZoneArrayElements;
    to.MaxSongPosition = from.MaxSongPosition;
    to.MaxSongPositionMeasure = from.MaxSongPositionMeasure;
    to.LyricsArray = from.LyricsArray;
    to.LyricsArrayElements = from.LyricsArrayElements;
    to.LyricsArrayCounter = from.LyricsArrayCounter;
    to.LyricsArrayCopy = from.LyricsArrayCopy;
    to.LyricsEncoding = from.LyricsEncoding;
    to.LyricsOffset = from.LyricsOffset;
    to.OtherVerseTracks = from.OtherVerseTracks;
    to.BassOnChannel = from.BassOnChannel;
    to.ZeiloReadControllerTrack = from.ZeiloReadControllerTrack;
    to.ZeiloReadCmdController = from.ZeiloReadCmdController;
    to.ZeiloReadMidiChannel = from.ZeiloReadMidiChannel;
    to.LyricsWorkArray = from.LyricsWorkArray;
    to.LyricsWorkArrayElements = from.LyricsWorkArrayElements;
    to.SongLength = from.SongLength;
    to.SongPositionTicks = from.SongPositionTicks;
    to.gCurrTimeZone = from.gCurrTimeZone;
    to.gCurrTempo = from.gCurrTempo;
    to.TimingChanged = from.TimingChanged;
    to.Audio = from.Audio;

    // Counts the events of every track in MidiTrack, so Reserve sees the full number.
    size_t events = 0;
    for (const TMyTrack& track : from.MidiTrack)
        for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
            ++events;
    to.Pool.Reserve(events);
    std::unordered_map<const TypMidiEvent*, PtrMidiEvent> copyOf;
    copyOf.reserve(events);
    // at throws std::out_of_range when a non-null pointer names no event of the source lists; null
    // stays null.
    const auto mapped = [&](PtrMidiEvent e) { return e ? copyOf.at(e) : nullptr; };
    to.MidiTrack.resize(from.MidiTrack.size());
    for (size_t t = 0; t < from.MidiTrack.size(); ++t) {
        const TMyTrack& source = from.MidiTrack[t];
        TMyTrack& track = to.MidiTrack[t];
        // Copying the whole track brings the counters, lyric ranks and flags along; its event
        // pointers still name source events and are reset or remapped below.
        track = source;
        // Both ends are cleared so that AppendEvent starts a new list instead of linking after
        // source events.
        track.TrkFirstEvent = track.TrkLastEvent = nullptr;
        for (PtrMidiEvent e = source.TrkFirstEvent; e; e = e->NextEvent) {
            PtrMidiEvent copy = to.NewEvent();
            *copy = *e;
            to.AppendEvent(track, copy);
            copyOf.emplace(e, copy);
        }
        // Remapped only after the whole track is copied, because the event pointed at may come
        // later in the list.
        track.TrkFirstNote = mapped(source.TrkFirstNote);
        track.TrkPlayEvent = mapped(source.TrkPlayEvent);
    }
    to.KeySignArray = from.KeySignArray;
    for (TKeySignArray& keys : to.KeySignArray)
        for (TKeySigns& key : keys.ValArray)
            key.MidiEvent = key.MidiEvent ? copyOf.count(key.MidiEvent) ? copyOf.at(key.MidiEvent) : nullptr : nullptr;
    return to;
}

size_t SongMemory(const TSong& song)
{
    size_t bytes = sizeof(TSong);
    for (const TMyTrack& track : song.MidiTrack)
        for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
            bytes += sizeof(TypMidiEvent) + e->Meta.capacity();
    for (const ALyrics* lines : {&song.LyricsArray, &song.LyricsArrayCopy})
        for (const TLyrics& line : *lines)
            bytes += sizeof(TLyrics) + 2 * static_cast<size_t>(line.Text.size() + line.DKE.size() + line.DKE_NL.size() + line.MTC.size());
    bytes += song.TimeZoneArray.size() * sizeof(TTimeZone) + song.TempoArray.size() * sizeof(TTempo);
    return bytes;
}

}  // namespace kantiro
