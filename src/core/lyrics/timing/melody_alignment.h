#pragma once

#include "song/music/note_list.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// The most steps the alignment works through: each line weighs every note up to a window of
// notes that grows with its syllables, so the work is the notes times the windows of all lines.
// Beyond it the lines are spread by their syllables, so that no text and no melody makes it
// slow (a few tenths of a second at most).
inline constexpr int64_t kMostAlignmentWork = 60'000'000;

// How a text lies on one melody.
struct TLineAlignment {
    std::vector<int> Starts;  // per line its first note, rising; empty when no alignment was made
    double Cost = 0;          // in units of one unsung note: lower fits better
    bool TooLong = false;     // the work would pass kMostAlignmentWork: nothing was aligned
};

// The steps AlignLines takes for these lines on `noteCount` notes.
int64_t AlignmentWork(const std::vector<int>& syllables, size_t noteCount);

// Where sung lines start on a melody: each line's first note. Lines are matched to notes by
// dynamic programming: one syllable per note, a syllable may hold several notes, notes between
// lines may stay unsung, a line starts best after a rest and holds no rest of its own.
// `syllables` per line, each at least 1; `notes` one at a time as MelodyLine gives them.
// Gives one note index per line, rising, and the cost of that placement; no starts when the
// melody has fewer notes than lines or the work would pass kMostAlignmentWork.
TLineAlignment AlignLines(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat);

// The starts of AlignLines alone.
std::vector<int> AlignLinesToNotes(const std::vector<int>& syllables, const ANotes& notes, int32_t ticksPerBeat);

}  // namespace kantiro
