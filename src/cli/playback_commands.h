#pragma once

#include <QStringList>

namespace kantiro::cli {

// Exit code when nothing can be played: no MIDI output, no audio device, no SoundFont.
inline constexpr int kExitPlayback = 5;

int PortsCommand(const QStringList& args);
int PlayCommand(const QStringList& args);
int RenderCommand(const QStringList& args);

}  // namespace kantiro::cli
