#pragma once

#include "settings/settings.h"

#include <QString>

#include <optional>

namespace kantiro {

// Moves one chord name of the table by HalbTon semitones, keeping its kind. Black-key
// results are spelled with sharps when sharp is set, else with flats.
// std::nullopt when name is not an entry of the table.
std::optional<QString> ShiftChordName(const QString& name, int HalbTon, bool sharp, bool german);

// Moves every chord of a chord line by HalbTon semitones, keeping "/", "-", bar and repeat
// signs, tokens holding a chord-line keyword, and the chords' columns where the line has
// room. The result keeps three trailing spaces of working room (less where names grew).
// Returns false and leaves TextString unchanged when a token is no chord of the table.
// Transpose uses the English chord names, TransposeDE the German ones.
bool Transpose(QString& TextString, int HalbTon, bool sharp, const TSettings& settings);
bool TransposeDE(QString& TextString, int HalbTon, bool sharp, const TSettings& settings);

}  // namespace kantiro
