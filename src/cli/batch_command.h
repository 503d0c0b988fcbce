#pragma once

#include <QStringList>

namespace kantiro::cli {

// batch (update|f0|f1|nonls) ROOT [--jobs N] [--sysex-to-first-track]: every song of a folder
// tree, opened as the program does and saved in place, converted, or copied when it has no
// chord line.
int BatchCommand(const QStringList& args);

}  // namespace kantiro::cli
