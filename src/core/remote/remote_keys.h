#pragma once

#include "settings/settings.h"

#include <QString>

#include <optional>

namespace kantiro {

// Keys of the computer keyboard for the remote-control actions (page turners send arrow keys).
// A key is Qt's key code combined with its modifiers (QKeyCombination::toCombined()).

// Whether the program already uses the key: the transport keys (Enter, Space, P, S, Page Up/Down,
// the number block's 0 * + -), F1, F11, Escape, Tab, Alt+Left/Right, the media keys, Ctrl with a
// letter (the menus and text editing), and modifier keys alone.
bool IsProgramKey(int key);

// Why `key` cannot be learnt for `action` (a sentence for the user), empty when it can.
QString RemoteKeyProblem(const TSettings& settings, TRemoteAction action, int key);

// The action the settings give to `key`; none for keys the program uses itself.
std::optional<TRemoteAction> RemoteActionForKey(const TSettings& settings, int key);

}  // namespace kantiro
