#pragma once

#include "song/song.h"
#include "song/song_transpose.h"

#include <QString>

namespace kantiro {

struct TSettings;
class IUserPrompt;

// The choices of the transposition dialog; they stay between its uses.
struct TTransposeState {
    int Amount = 0;  // semitones, -9..9
    TNoteTransposition Notes;
    bool LyricsOnly = false;  // move the chord lines, leave the music
    bool Sharp = false;       // black-key chords spelled with "#" instead of "b"
};

// Whether the text holds a chord line to transpose (the lyrics-only choices make sense only then).
bool HasTransposableChordLines(const TSong& song, const TSettings& settings);

// Shows the transposition at once: chord lines from their untransposed texts, notes and key
// signatures from their values as loaded. Returns whether the text changed.
bool ApplyTransposition(TSong& song, const TSettings& settings, const TTransposeState& state, IUserPrompt& prompt);

// "OK": keeps the result. With lyrics only the transposed text becomes the new untransposed
// text and the amount returns to 0. Returns true when the music was moved intelligently:
// the text can then only be changed again after saving and opening the song anew.
bool AcceptTransposition(TSong& song, const TSettings& settings, TTransposeState& state, IUserPrompt& prompt);

// "Abbrechen": back to the untransposed text and music.
void CancelTransposition(TSong& song, const TSettings& settings, TTransposeState& state, IUserPrompt& prompt);

// What the dialog shows after an intelligent transposition of the music.
QString IntelligentTranspositionNotice();

}  // namespace kantiro
