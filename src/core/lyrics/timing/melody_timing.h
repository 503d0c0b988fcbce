#pragma once

#include "lyrics/words/language.h"
#include "settings/settings.h"
#include "song/music/melody_parts.h"
#include "song/song.h"

#include <QString>

#include <optional>
#include <vector>

namespace kantiro {

// The part a user named as the melody: a track, and a channel of it or (-1) its first channel
// with notes.
struct TMelodyChoice {
    int Track = 0;
    int Channel = -1;
};

enum class TLineKind { Sung, Chord, Info, Blank, Unsung };

// What the timing did with one line.
struct TLineTiming {
    TLineKind Kind = TLineKind::Sung;
    int Syllables = 0;
    int32_t Tick = 0;
};

// How the lines got their first positions.
struct TMelodyTiming {
    bool Applied = false;
    QString Error;  // why nothing changed (for the user)
    std::optional<TMelodyPart> Melody;   // the part the lines were placed on
    bool ByMelody = false;               // false: spread over the song by their syllables
    QString Method;  // how, in words, in the program's language
    QString MethodGerman;  // the same in German, as the tool's report keeps it
    std::optional<TLanguage> Language;   // whose hyphenation counted the syllables
    std::vector<TLineTiming> Lines;
};

// "sung", "chord", "info", "blank", "unsung" (a line without syllables, punctuation only).
QString LineKindName(TLineKind kind);

// Gives every lyric line a first position from the song's own music: a sung line the onset of
// the melody note of its first syllable; chord, info and blank lines, and lines without
// syllables, 4 ticks apart up to 4 ticks before the next sung line (as the capture steps them);
// positions never go down; the texts stay. The melody is `choice`, else the part
// ChooseMelodyPart picks; without one, or when the text and melody are too long to align within
// kMostAlignmentWork, the lines are spread over the notes of the song by their syllable counts
// and Method says why.
// Sets TimingChanged; the caller writes the lines into the song. When it fails (no lines,
// a chosen part without notes) the song stays unchanged and Error says why.
TMelodyTiming PlaceLinesOnMelody(TSong& song, const TSettings& settings, const std::optional<TMelodyChoice>& choice);

// The part that carries the song's lines best: of the few parts that look most like the melody
// (MelodyCandidates), the one on which the sung lines align at the lowest cost. None when no
// part has enough notes for a melody.
std::optional<TMelodyPart> ChooseMelodyPart(const TSong& song, const TSettings& settings);

}  // namespace kantiro
