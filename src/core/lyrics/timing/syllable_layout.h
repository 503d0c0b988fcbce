#pragma once

#include "song/midi_event.h"

#include <vector>

namespace kantiro {

// The lyric events of a song in list order, whose bytes the steps below rewrite.
using ALyricEvents = std::vector<PtrMidiEvent>;

// Whether a syllable holds a line break, the carriage return that closes decoded lyrics aside.
bool HasOwnLineBreaks(const ALyricEvents& events);

// Songs without line breaks of their own that mark lines the karaoke way: "/" at the start
// of a syllable starts a new line, "\" a new verse (an empty line, then the new line), and
// "/" or "\" at the end of a syllable (blanks after it aside) ends the line. The marks become
// carriage returns; a mark at the start of the first syllable starts nothing. An end mark
// followed by a syllable that starts with a mark is the same break and counts once.
// The carriage return that closes decoded lyrics is no line break of the song's own.
void ReadLineMarks(const ALyricEvents& events);

// Songs of bare syllables (no blanks at all, a "-" where a word goes on), as notation
// programs write them: the "-" goes and the syllable joins the next; every other syllable
// gets one blank, before a line break that ends it. Returns whether the step applied.
bool JoinBareSyllables(const ALyricEvents& events);

// A line break at the start of the first syllable opens no (empty) first line.
void DropLeadingLineBreak(const ALyricEvents& events);

}  // namespace kantiro
