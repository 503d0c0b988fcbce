#pragma once

#include <QStringList>

namespace kantiro::cli {

// setlist FILE [--json]: every song of a set list with its summary and the evening's length.
int SetListCommand(const QStringList& args);

}  // namespace kantiro::cli
