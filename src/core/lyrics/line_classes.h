#pragma once

#include <QString>

namespace kantiro {

// A line is blank when it is empty or holds spaces only (a tab makes it non-blank).
bool IsBlankLine(const QString& TextString);

}  // namespace kantiro
