#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace kantiro::cli {

using TCommand = std::function<int(const QStringList&)>;
using TCommandTable = std::map<QString, TCommand>;

// Runs the command named by the first argument with the rest, and turns its end into the
// tool's exit code and message. Unknown commands are bad usage (`usage` is shown).
int RunCommand(const TCommandTable& commands, const QStringList& args, const QString& usage);

}  // namespace kantiro::cli
