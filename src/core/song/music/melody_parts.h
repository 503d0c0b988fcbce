#pragma once

#include "song/music/note_list.h"
#include "song/song.h"

#include <QString>

#include <optional>
#include <vector>

namespace kantiro {

// One part of the song that could carry the melody: the notes of one channel in one track.
struct TMelodyPart {
    int Track = 0;
    int Channel = 0;     // 0-15
    QString Name;        // the track's name (and instrument name), as the file gives them
    QString Instrument;  // the General MIDI name of the part's first program
    int NoteCount = 0;
    double Score = 0;    // how much the part looks like the sung melody
    bool Chordal = false;  // most of its notes start together with another: chords, no melody
};
using AMelodyParts = std::vector<TMelodyPart>;

// Every part with notes, drums (channel 10) aside, in track and channel order, each scored by
// what makes a part the melody, without looking at the words: a name such as Melody, Melodie,
// Vocal, Voice, Gesang, Singstimme, Lead, Solo or Soprano; the karaoke habit of the melody on
// channel 4; one note at a time; the singing range; many notes.
AMelodyParts MelodyParts(const TSong& song);

// The part that most looks like the melody, or none when no part has enough notes for one.
// A part of chords is taken only when no other part has enough notes.
std::optional<TMelodyPart> GuessMelodyPart(const AMelodyParts& parts);

// The few parts that most look like the melody, best first, with enough notes for one; parts
// of chords only when there is no other.
AMelodyParts MelodyCandidates(const AMelodyParts& parts, size_t most);

// The notes of a part, one at a time: notes that start together count once (the highest
// sounding), a note ends at the latest where the next one starts.
ANotes MelodyLine(const TSong& song, int track, int channel);

}  // namespace kantiro
