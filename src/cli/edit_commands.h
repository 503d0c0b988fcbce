/*
 * Entry points of single-song edit commands; each takes the arguments after the command name and
 * returns an exit code.
 */
#pragma once

#include <QStringList>

namespace kantiro::cli {

int TransposeCommand(const QStringList& args);
int TempoCommand(const QStringList& args);
int OffsetCommand(const QStringList& args);
int PrompterCommand(const QStringList& args);
int PrompterViewCommand(const QStringList& args);

}  // namespace kantiro::cli
