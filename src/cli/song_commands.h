#pragma once

#include <QStringList>

namespace kantiro::cli {

// Each command takes the arguments after its name and returns the exit code;
// failures leave by TCliExit.
int InfoCommand(const QStringList& args);
int DumpCommand(const QStringList& args);
int ConvertCommand(const QStringList& args);

}  // namespace kantiro::cli
