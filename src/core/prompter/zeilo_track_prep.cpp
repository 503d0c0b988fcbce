#include "prompter/zeilo_track_prep.h"

namespace kantiro {

namespace {

constexpr int32_t kEarlyEnd = 9;    // events before this tick are pulled to ticks 2 and 3
constexpr int32_t kFreeEnd = 61;    // events before this tick are moved behind it

int32_t EarlyPosition(int32_t position)
{
    if (position >= 6)
        return 3;
    if (position >= 3)
        return 2;
    return position;
}

// Returns the event the walk stopped at.
PtrMidiEvent PullEarlyEvents(TMyTrack& track)
{
    PtrMidiEvent e = track.TrkFirstEvent;
    for (; e != track.TrkLastEvent && e->Position < kEarlyEnd; e = e->NextEvent)
        e->Position = EarlyPosition(e->Position);
    return e;
}

void MoveBehindFreeRange(TMyTrack& track, PtrMidiEvent e)
{
    for (int32_t next = kFreeEnd; e != track.TrkLastEvent && e->Position < kFreeEnd; e = e->NextEvent)
        e->Position = next++;
}

// The moved events may have overtaken later ones; the end-of-track event may follow them.
void RestoreOrder(PtrMidiEvent from)
{
    for (PtrMidiEvent e = from; e->NextEvent; e = e->NextEvent)
        if (e->NextEvent->Position < e->Position)
            e->NextEvent->Position = e->Position;
}

void SilenceOldDataBytes(TMyTrack& track, const TSettings& settings)
{
    const auto status = static_cast<uint8_t>(0xB0 | settings.ZeiloMidiChannel);
    for (PtrMidiEvent e = track.TrkFirstEvent; e != track.TrkLastEvent; e = e->NextEvent) {
        if (e->Command == status && e->DType == kDTypeChannel && e->Value[0] == settings.ZeiloCmdController) {
            e->Command = kCommandMeta;
            e->DLength = 0;
            e->DType = kDTypeMeta;
            e->MType = kMetaText;
            e->Meta.clear();
        }
    }
}

void PrepareTrack(TMyTrack& track, const TSettings& settings)
{
    PtrMidiEvent stop = PullEarlyEvents(track);
    if (stop == track.TrkLastEvent)
        return;
    // Every event before stop now lies below tick 9 and stop at tick 61 or later, so the order
    // needs restoring from stop on.
    MoveBehindFreeRange(track, stop);
    RestoreOrder(stop);
    SilenceOldDataBytes(track, settings);
}

}  // namespace

void PrepareTracksForZeilo(TSong& song, const TSettings& settings)
{
    for (int t = 0; t < song.NumberOfSourceTracks; ++t)
        PrepareTrack(song.MidiTrack[static_cast<size_t>(t)], settings);
}

}  // namespace kantiro
