#pragma once

#include <QString>

namespace kantiro {

enum class TKeyMode { Major, Minor };

// A key: its tonic's pitch class (C = 0 .. B = 11) and its mode.
struct TMusicalKey {
    int Root = 0;
    TKeyMode Mode = TKeyMode::Major;
    bool operator==(const TMusicalKey&) const = default;
};

// The key a key signature names (sharps -7..7, minor or not).
TMusicalKey KeyOfSignature(int sharps, bool minor);
// The key the same mode `semitones` higher (lower when negative).
TMusicalKey TransposedKey(TMusicalKey key, int semitones);
// Its German name ("G-Dur", "e-Moll"): the form files and the tool's JSON keep, whatever the
// language the program speaks.
QString KeyName(TMusicalKey key);
// Its name for the displays, in the program's language: "G-Dur", "e-Moll" in German, "G major",
// "E minor" in English (German H and B are English B and B♭).
QString ShownKeyName(TMusicalKey key);

// The German name of the key a key signature stands for: sharps 1..7 or flats -1..-7 (0: none),
// major or minor ("G-Dur", "e-Moll"). Empty outside -7..7.
QString KeyNameOfSignature(int sharps, bool minor);

// The German name of the key on the pitch class `root` (C = 0 .. B = 11), written with the
// fewest accidentals; of the two six-accidental keys "Fis-Dur" and "es-Moll", as most players
// read them.
QString KeyNameOfRoot(int root, bool minor);
// The same key's name for the displays, in the program's language.
QString ShownKeyNameOfRoot(int root, bool minor);

// The signed number of sharps (negative: flats) of a key signature byte as stored (249..255
// for -7..-1, 0..7); other bytes give a value outside -7..7.
int SignedSharps(int storedByte);

// The tonic's pitch class of the key a signature names.
int TonicOfSignature(int sharps, bool minor);

}  // namespace kantiro
