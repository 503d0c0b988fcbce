#pragma once

#include "song/song.h"

#include <QStringList>

namespace kantiro {

struct TSettings;

// The three clean-up tools write the lyrics as stamped editor lines; ending a stamped edit
// with those lines takes them over into the song.

// Every line except the chord lines.
QStringList ChordLinesRemoved(const TSong& song, const TSettings& settings);

// An empty chord line ("*", 4 ticks earlier) in front of every line; sung lines keep only the
// characters of the tool's set. With titleLines the first two lines (song name and artist)
// stay as they are, without a chord line.
QStringList EmptyChordLinesInserted(const TSong& song, const TSettings& settings, bool titleLines);

// Sung lines without punctuation; chord lines unchanged.
QStringList PunctuationRemoved(const TSong& song, const TSettings& settings);

// The question whether the text starts with the song name and the artist.
QString TitleLinesQuestion();

// The characters a sung line keeps.
bool IsKeptWithoutPunctuation(QChar c);
bool IsKeptBesideEmptyChordLines(QChar c);

}  // namespace kantiro
