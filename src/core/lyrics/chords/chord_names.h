#pragma once

#include <QString>

#include <array>

namespace kantiro {

// Layout of both chord-name tables: index = half * ChordHalfSize + kind * 12 + root,
// where root counts semitones above C. Half 0 spells black-key roots with flats,
// half 1 with sharps, so index % 12 is always the root's pitch class.
inline constexpr int ChordRootCount = 12;
inline constexpr int ChordKindCount = 136;
inline constexpr int ChordHalfSize = ChordKindCount * ChordRootCount;  // 1632
inline constexpr int ChordNameCount = 2 * ChordHalfSize;               // 3264

using TChordNameArray = std::array<QString, ChordNameCount>;

// English spelling: B is the note a semitone below C.
const TChordNameArray& ChordNameArray();
// German spelling: H is the note a semitone below C, B the one below H.
const TChordNameArray& ChordNameArrayDE();

const TChordNameArray& ChordNames(bool german);

// Lowest index whose entry equals name exactly (case-sensitive), or -1.
int FindChordIndex(const QString& name, bool german);

inline bool IsChordName(const QString& name, bool german)
{
    return FindChordIndex(name, german) >= 0;
}

}  // namespace kantiro
