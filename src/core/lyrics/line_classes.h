#pragma once

#include "settings/settings.h"

#include <QString>

namespace kantiro {

// A line is blank when it is empty or holds spaces only (a tab makes it non-blank).
bool IsBlankLine(const QString& TextString);

// The whole line, without leading and trailing spaces, is one of the info keywords (any case).
bool IsInfoLine(const QString& TextString, const TSettings& settings);

// The line is not blank and contains one of the chord-line keywords (case-sensitive).
bool IsChordLineText(const QString& TextString, const TSettings& settings);

// The line is not blank and each token between spaces, "|" and ":" is a chord token.
bool IsChordLine(const QString& TextString, const TSettings& settings);

// As IsChordLine, but a colon may end a token ("Intro:") and keyword tokens are allowed.
bool IsExtChordLine(const QString& TextString, const TSettings& settings);

// A chord name of the table in use, a slash form of one ("Am/G", "Am/7"), "/" or "-".
bool IsChordToken(const QString& token, bool german);
bool IsChordToken(const QString& token, const TSettings& settings);

// As IsChordToken, or (for a token without "/") exactly one of the chord-line keywords.
bool IsExtChordToken(const QString& token, const TSettings& settings);

}  // namespace kantiro
