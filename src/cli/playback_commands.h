/*
 * Entry points of the four playback commands; each returns an exit code.
 */
#pragma once

#include <QStringList>

namespace kantiro::cli {

int PortsCommand(const QStringList& args);
int PlayCommand(const QStringList& args);
int RenderCommand(const QStringList& args);
int FollowCommand(const QStringList& args);

}  // namespace kantiro::cli
