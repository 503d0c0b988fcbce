#pragma once

#include "settings/settings.h"
#include "song/music/key_finder.h"
#include "stage/stage_lines.h"

#include <QString>

#include <optional>

namespace kantiro {

// The key the band plays the open song in tonight: the song's own key moved by a number of
// semitones. It never touches the song file (the transpose dialog is the way to change that);
// it comes from the set-list entry when the song comes and moves with the live actions.
class TEveningKey {
public:
    static constexpr int kMostSemitones = 6;

    int Semitones() const { return semitones_; }
    // Each returns whether the key changed; a press beyond the range is swallowed.
    bool Set(int semitones);
    bool Step(int delta) { return Set(semitones_ + delta); }
    bool Reset() { return Set(0); }

private:
    int semitones_ = 0;
};

// The key as played for the displays: "G-Dur → A-Dur (+2)" ("G major → A major (+2)" in
// English); the song's key alone at 0; only the amount ("+2") when the song's key is unknown;
// empty when there is nothing to say. The key names come as the displays show them.
QString PlayedKeyCaption(const QString& songKey, const QString& playedKey, int semitones);

// Whether black-key chords read better with sharps in the key with `root` (0 = C) and mode:
// the major keys G, D, A, E, B, F♯ and their relative minors are written with sharps.
bool SharpKey(int root, bool minor);

// The root and mode of the first chord the lines hold, the usual guess of a song's key when
// nothing better is known; std::nullopt without chords.
struct TChordKey {
    int Root = 0;
    bool Minor = false;
};
std::optional<TChordKey> FirstChordKey(const AStageLines& lines, const TSettings& settings);

// The key the song sounds in tonight: its own key moved by `semitones`; without a key of its
// own its first chord, moved so; std::nullopt when neither tells it.
std::optional<TChordKey> PlayedKeyOf(const TFoundKey& songKey, const TSong& song, int semitones, const TSettings& settings);

// The key as played for the displays (PlayedKeyCaption) of a song whose own key is `songKey`,
// its names in the program's language.
QString PlayedKeyCaption(const TFoundKey& songKey, int semitones);

// How the moved chords are spelled: as the key played is written, else with sharps going up.
bool SharpSpelling(const std::optional<TChordKey>& playedKey, int semitones);

// A chord line moved by `semitones` with the program's own chord transposition; the line as it
// was when it holds something that is no chord.
QString ShiftedChordLine(const QString& chords, int semitones, bool sharp, const TSettings& settings);

// Every chord line of the stage lines moved by `semitones` (nothing at 0).
void ShiftStageChords(AStageLines& lines, int semitones, bool sharp, const TSettings& settings);

}  // namespace kantiro
