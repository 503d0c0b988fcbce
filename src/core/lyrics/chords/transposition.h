#pragma once

#include "song/song.h"
#include "song/song_transpose.h"

#include <QString>

namespace kantiro {

struct TSettings;

// The choices of the transposition dialog; they stay between its uses.
struct TTransposeState {
    int Amount = 0;  // semitones, -9..9
    TNoteTransposition Notes;
    bool LyricsOnly = false;  // move the chord lines, leave the music
    bool Sharp = false;       // black-key chords spelled with "#" instead of "b"
};

// Whether the text holds a chord line to transpose (the lyrics-only choices make sense only then).
bool HasTransposableChordLines(const TSong& song, const TSettings& settings);

// The chord lines of LyricsArray transposed by `amount` from their untransposed texts
// (LyricsArrayCopy). Returns whether a text changed; the lyric events are left to the caller.
bool TransposeLyricTexts(TSong& song, const TSettings& settings, int amount, bool sharp);

// LyricsArray back to the untransposed texts.
void RestoreLyricTexts(TSong& song);

// What the dialog shows after an intelligent transposition of the music.
QString IntelligentTranspositionNotice();

}  // namespace kantiro
