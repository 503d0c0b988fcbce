/*
 * Keeps each track's singly linked event list and its side pointers consistent while events are
 * appended, inserted or removed, and drops all pooled events at once when the song is cleared or
 * destroyed. NewMetaEvent and NewChannelEvent take an event from the song's pool and fill it
 * without linking it; the caller links it with AppendEvent or InsertEventAfter.
 */
#include "song/song.h"

namespace kantiro {

TSong::~TSong()
{
    ClearMidiMemory(*this);
}

void TSong::AppendEvent(TMyTrack& track, PtrMidiEvent event)
{
    // Cleared so that the appended event ends the list even if its NextEvent held something
    // before.
    event->NextEvent = nullptr;
    if (track.TrkLastEvent)
        track.TrkLastEvent->NextEvent = event;
    else
        track.TrkFirstEvent = event;
    track.TrkLastEvent = event;
}

void TSong::InsertEventAfter(TMyTrack& track, PtrMidiEvent previous, PtrMidiEvent event)
{
    event->NextEvent = previous->NextEvent;
    previous->NextEvent = event;
    if (track.TrkLastEvent == previous)
        track.TrkLastEvent = event;
}

PtrMidiEvent TSong::RemoveEventAfter(TMyTrack& track, PtrMidiEvent previous, int32_t counterFloor)
{
    // previous must have a successor: victim is dereferenced without a check.
    PtrMidiEvent victim = previous->NextEvent;
    previous->NextEvent = victim->NextEvent;
    if (track.TrkLastEvent == victim)
        track.TrkLastEvent = previous;
    // Side pointers that named the removed event move to previous or become null, so none points
    // at a freed event.
    if (track.TrkPlayEvent == victim)
        track.TrkPlayEvent = previous;
    if (track.TrkFirstNote == victim)
        track.TrkFirstNote = nullptr;
    Pool.Free(victim);
    // With the default floor of 2, a counter of 3 drops to 2 and a counter of 2 stays.
    if (track.TrkEventCounter > counterFloor)
        --track.TrkEventCounter;
    return previous->NextEvent;
}

void ClearMidiMemory(TSong& song)
{
    // Every event of the song comes from its pool: freeing the pool frees them all.
    song.Pool.Reset();
    for (TMyTrack& track : song.MidiTrack) {
        track.TrkFirstEvent = nullptr;
        track.TrkEventCounter = 0;
        track.TrkLastEvent = nullptr;
        track.TrkFirstNote = nullptr;
        track.TrkPlayEvent = nullptr;
    }
    for (TKeySignArray& keys : song.KeySignArray)
        for (TKeySigns& key : keys.ValArray)
            key.MidiEvent = nullptr;
}

PtrMidiEvent NewMetaEvent(TSong& song, int16_t type, int32_t position, std::string bytes)
{
    PtrMidiEvent event = song.NewEvent();
    event->Command = kCommandMeta;
    event->DType = kDTypeMeta;
    event->MType = type;
    event->DLength = static_cast<int32_t>(bytes.size());
    event->Meta = std::move(bytes);
    event->Position = position;
    return event;
}

PtrMidiEvent NewChannelEvent(TSong& song, uint8_t command, uint8_t data1, uint8_t data2, int32_t position)
{
    PtrMidiEvent event = song.NewEvent();
    event->Command = command;
    event->DType = kDTypeChannel;
    event->MType = -1;
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte, so their length is 2;
    // every other command gets 3.
    event->DLength = (command & 0xF0) == 0xC0 || (command & 0xF0) == 0xD0 ? 2 : 3;
    event->Value[0] = event->ValueOrg[0] = data1;
    event->Value[1] = event->ValueOrg[1] = data2;
    event->Position = position;
    return event;
}

}  // namespace kantiro
