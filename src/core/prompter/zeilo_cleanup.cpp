/*
 * Removes earlier prompter output from the prompter track. It deletes the first marker note-on
 * near the start and the matching note-off after it, and every control change on the set channel
 * and controller. Both walks keep the event before the candidate, so RemoveEventAfter can unlink
 * it without moving the cursor.
 */
#include "prompter/zeilo_cleanup.h"

#include "prompter/zeilo_wire.h"

namespace kantiro {

namespace {

// Marker notes sit at the very start of the song.
constexpr int32_t kMarkerRange = 20;
// Markers are keys below 48 with note-on velocities below 6. This matches the key 36 and
// velocities 3 and 0 that InsertYamahaMarkers writes.
constexpr uint8_t kMarkerKeyLimit = 48;
constexpr uint8_t kMarkerVelocityLimit = 6;

bool IsNote(PtrMidiEvent e, uint8_t kind, uint8_t channel)
{
    return e->Command == (kind | channel) && e->DType == kDTypeChannel && e->Value[0] < kMarkerKeyLimit;
}

bool IsMarkerNoteOn(PtrMidiEvent e, uint8_t channel)
{
    return IsNote(e, 0x90, channel) && e->Value[1] < kMarkerVelocityLimit;
}

bool IsMarkerNoteOff(PtrMidiEvent e, uint8_t channel)
{
    // A release is either a note-off or a note-on with velocity 0, which is the form the inserted
    // markers use.
    return IsNote(e, 0x80, channel) || (IsNote(e, 0x90, channel) && e->Value[1] == 0);
}

void DeleteMarkerNotes(TSong& song, TMyTrack& track, uint8_t channel)
{
    bool noteOnRemoved = false;
    PtrMidiEvent previous = track.TrkFirstEvent;
    while (previous != track.TrkLastEvent) {
        PtrMidiEvent e = previous->NextEvent;
        const int32_t position = e->Position;
        const bool remove = noteOnRemoved ? IsMarkerNoteOff(e, channel) : IsMarkerNoteOn(e, channel);
        if (remove) {
            // previous stays in place, so the event that now follows it is checked next.
            song.RemoveEventAfter(track, previous, 1);
            if (noteOnRemoved)
                return;
            noteOnRemoved = true;
        } else {
            previous = e;
        }
        // The walk ends after the first event beyond tick 20, whether it was removed or not, so
        // only a pair right at the start is found.
        if (position > kMarkerRange)
            return;
    }
}

void DeleteDataBytes(TSong& song, TMyTrack& track, uint8_t channel, uint8_t controller)
{
    const auto status = static_cast<uint8_t>(0xB0 | channel);
    PtrMidiEvent previous = track.TrkFirstEvent;
    // This walk runs to the null link, not to TrkLastEvent, so it covers the whole list.
    while (PtrMidiEvent e = previous->NextEvent) {
        if (e->Command == status && e->DType == kDTypeChannel && e->Value[0] == controller)
            song.RemoveEventAfter(track, previous, 2);
        else
            previous = e;
    }
}

}  // namespace

void DeleteOldZeiloControllers(TSong& song, const TSettings& settings)
{
    TMyTrack& track = song.PrompterTrack();
    DeleteMarkerNotes(song, track, settings.ZeiloMidiChannel);
    DeleteDataBytes(song, track, settings.ZeiloMidiChannel, settings.ZeiloCmdController);
}

}  // namespace kantiro
