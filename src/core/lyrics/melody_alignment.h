#pragma once

#include "song/note_list.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// The most cells (lines × notes) the alignment works through; beyond it the lines are spread
// by their syllables, so that no text and no melody makes it slow.
inline constexpr int64_t kMostAlignmentCells = 8'000'000;

// Where sung lines start on a melody: each line's first note. Lines are matched to notes by
// dynamic programming: one syllable per note, a syllable may hold several notes, notes between
// lines may stay unsung, a line starts best after a rest and holds no rest of its own.
// `syllables` per line, each at least 1; `notes` one at a time as MelodyLine gives them.
// Returns one note index per line, rising; empty when the melody has fewer notes than lines or
// the work would pass kMostAlignmentCells.
std::vector<int> AlignLinesToNotes(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat);

}  // namespace kantiro
