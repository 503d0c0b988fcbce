/*
 * Turns one source track's note-on and note-off events into timed notes. Each note-on opens a slot
 * for its channel and key, a note-off closes the oldest open slot of that key, and notes never
 * closed run to the song's end before all are sorted by start.
 */
#include "song/music/note_list.h"

#include <algorithm>
#include <array>

namespace kantiro {

ANotes NotesOfTrack(const TSong& song, int track)
{
    ANotes notes;
    if (track < 0 || track >= song.NumberOfSourceTracks)
        return notes;
    // Per channel and key the notes still sounding, latest last.
    std::array<std::array<std::vector<size_t>, 128>, 16> open;
    const TMyTrack& source = song.MidiTrack[static_cast<size_t>(track)];
    for (PtrMidiEvent e = source.TrkFirstEvent; e; e = e->NextEvent) {
        if (!e->IsChannelMessage() || (e->Kind() != 0x90 && e->Kind() != 0x80))
            continue;
        const uint8_t key = e->Value[0] & 0x7F;
        std::vector<size_t>& sounding = open[e->Channel()][key];
        if (e->Kind() == 0x90 && e->Value[1] > 0) {
            sounding.push_back(notes.size());
            notes.push_back({e->Position, -1, key, e->Channel()});
        } else if (!sounding.empty()) {
            // First in, first out: with two note-ons of key 60 before one note-off, the earlier
            // note ends there and the later stays open. A note-on with velocity 0 also lands here.
            notes[sounding.front()].Off = e->Position;
            sounding.erase(sounding.begin());
        }
    }
    for (TNote& note : notes)
        if (note.Off < note.On)
            note.Off = std::max(song.MaxSongPosition, note.On);
    std::stable_sort(notes.begin(), notes.end(), [](const TNote& a, const TNote& b) { return a.On < b.On; });
    return notes;
}

}  // namespace kantiro
