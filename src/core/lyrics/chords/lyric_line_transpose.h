#pragma once

#include "settings/settings.h"

#include <QString>

#include <optional>

namespace kantiro {

// Index of the longest chord-line keyword the line starts with (case-sensitive; the first
// of equally long ones), or -1 for a blank line or when none matches. Empty keywords never match.
int FindChordLineTextPrefix(const QString& line, const TSettings& settings);

// The transposed text of one lyrics line, taken from its untransposed text. A line starting
// with a chord-line keyword has the rest after the keyword transposed; any other line is
// transposed when it is an extended chord line. std::nullopt when there is nothing to
// transpose or a token is no chord; the line then keeps what it showed before.
// German chord names are used when the settings ask for them.
std::optional<QString> TransposeLyricLine(const QString& untransposed, int h, bool sharp,
                                          const TSettings& settings);

}  // namespace kantiro
