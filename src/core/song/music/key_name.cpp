#include "song/music/key_name.h"

#include <array>
#include <cstdlib>

namespace kantiro {

QString KeyNameOfSignature(int sharps, bool minor)
{
    static const std::array<const char*, 15> major = {"Ces", "Ges", "Des", "As", "Es", "B", "F", "C",
                                                      "G",   "D",   "A",   "E",  "H",  "Fis", "Cis"};
    static const std::array<const char*, 15> minors = {"as", "es", "b", "f", "c", "g", "d", "a",
                                                       "e",  "h",  "fis", "cis", "gis", "dis", "ais"};
    if (sharps < -7 || sharps > 7)
        return {};
    const size_t index = static_cast<size_t>(sharps + 7);
    return minor ? QString::fromLatin1(minors[index]) + QStringLiteral("-Moll") : QString::fromLatin1(major[index]) + QStringLiteral("-Dur");
}

int TonicOfSignature(int sharps, bool minor)
{
    // Each sharp moves the major tonic a fifth up; the minor key lies a minor third below it.
    return ((sharps * 7 + (minor ? 9 : 0)) % 12 + 12) % 12;
}

QString KeyNameOfRoot(int root, bool minor)
{
    const int tonic = (root % 12 + 12) % 12;
    // The six-accidental key is the one spelling that has an equal rival.
    const int tie = minor ? -6 : 6;
    int best = 99;
    for (int sharps = -6; sharps <= 6; ++sharps) {
        if (TonicOfSignature(sharps, minor) != tonic)
            continue;
        if (std::abs(sharps) < std::abs(best) || (std::abs(sharps) == std::abs(best) && sharps == tie))
            best = sharps;
    }
    return KeyNameOfSignature(best, minor);
}

TMusicalKey KeyOfSignature(int sharps, bool minor)
{
    return {TonicOfSignature(sharps, minor), minor ? TKeyMode::Minor : TKeyMode::Major};
}

TMusicalKey TransposedKey(TMusicalKey key, int semitones)
{
    key.Root = ((key.Root + semitones) % 12 + 12) % 12;
    return key;
}

QString KeyName(TMusicalKey key)
{
    return KeyNameOfRoot(key.Root, key.Mode == TKeyMode::Minor);
}

int SignedSharps(int storedByte)
{
    return storedByte > 127 ? storedByte - 256 : storedByte;
}

}  // namespace kantiro
