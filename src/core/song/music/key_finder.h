#pragma once

#include "song/music/key_name.h"
#include "song/song.h"

#include <QString>

#include <array>
#include <vector>

namespace kantiro {

// The key a song is in, as far as it can be told.
struct TFoundKey {
    bool Known = false;
    TMusicalKey Key;
    // How well the music fits the key: the correlation of its pitch classes with the key's
    // profile, 0..1 (a key named by an audio file's tags: 1).
    double Confidence = 0;
    QString Why;  // why the key is unknown, for the user; empty when it is known

    // Its German name, as files and the tool's JSON keep it; empty while unknown.
    QString Name() const { return Known ? KeyName(Key) : QString(); }
    // Its name for the displays, in the program's language; empty while unknown.
    QString ShownName() const { return Known ? ShownKeyName(Key) : QString(); }
};

// How long each pitch class sounds (C = 0 .. B = 11), in any unit.
using APitchWeights = std::array<double, 12>;

// The pitch classes of the song's notes weighted by their lengths in ticks, the drums
// (channel 10) left out.
APitchWeights PitchWeightsOfSong(const TSong& song);

// The pitch class of the lowest note of the final chord (sounding halfway between the last
// onset and the end), -1 without notes; drums left out.
int FinalBassOfSong(const TSong& song);

// What the song says beside its notes, to settle a near tie.
struct TKeyHints {
    // The accidentals (-7..7) of the key signature the song starts with: files often leave the
    // mode byte at major, so a signature stands for its major key and its relative minor alike.
    std::vector<int> Signatures;
    int FinalBass = -1;  // pitch class, -1: none
};

// The major or minor key whose profile the weights match best. When the best two keys come
// close, the file's own word decides what the notes leave open: the one of them that shares a
// key signature's accidentals, else the one whose tonic is the bass of the final chord. Unknown
// when every weight is 0.
TFoundKey KeyOfPitchWeights(const APitchWeights& weights, const TKeyHints& hints);

// The song's key: for a MIDI song from its notes (unknown without notes, or with drums only);
// for an audio song the key its sidecar or its tags name, else unknown (never guessed from the
// sound).
TFoundKey FindSongKey(const TSong& song);

}  // namespace kantiro
