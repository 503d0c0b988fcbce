#include "song/music/key_signature.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kantiro {

namespace {

// Sharps/flats byte of each major key, indexed by its tonic's pitch class (C = 0).
// Flat keys for Db, Eb, Ab, Bb, sharp keys for F# and B.
constexpr std::array<uint8_t, 12> KeySignatureTable = {0, 251, 2, 253, 4, 255, 6, 1, 252, 3, 254, 5};

std::optional<int> MajorTonic(uint8_t SF)
{
    // The enharmonic keys the table leaves out.
    switch (SF) {
    case 7:   // C# major
        return 1;
    case 250: // Gb major
        return 6;
    case 249: // Cb major
        return 11;
    default:
        break;
    }
    const auto* found = std::find(KeySignatureTable.begin(), KeySignatureTable.end(), SF);
    if (found == KeySignatureTable.end())
        return std::nullopt;
    return static_cast<int>(found - KeySignatureTable.begin());
}

}  // namespace

uint8_t TransposeKeySignature(uint8_t SF, int s)
{
    const std::optional<int> tonic = MajorTonic(SF);
    if (s == 0 || !tonic)
        return SF;
    const int newTonic = ((*tonic + s) % 12 + 12) % 12;
    return KeySignatureTable[static_cast<size_t>(newTonic)];
}

}  // namespace kantiro
