/*
 * Decides which key combinations the program keeps for itself, and maps any other key to the
 * remote action learnt for it. RemoteKeyProblem checks a key before it is learnt.
 * RemoteActionForKey finds the action for a pressed key. Both start with IsProgramKey, so a key
 * the program uses never triggers an action.
 */
#include "remote/remote_keys.h"

#include "remote/remote_learn.h"

#include <qnamespace.h>

#include <QCoreApplication>

namespace kantiro {

namespace {

// These are the modifier bits of a combined key code; masking them off leaves Qt's bare key.
constexpr int kModifierMask = int(Qt::ShiftModifier) | int(Qt::ControlModifier) | int(Qt::AltModifier) | int(Qt::MetaModifier) |
                              int(Qt::KeypadModifier);

}  // namespace

bool IsProgramKey(int combined)
{
    // Ctrl+P splits into Key_P and ControlModifier: command becomes true, and the P case returns
    // true because Ctrl is among the modifiers.
    const int key = combined & ~kModifierMask;
    const int modifiers = combined & kModifierMask;
    const bool keypad = modifiers & Qt::KeypadModifier;
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (key) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    // The transport, with or without modifiers: the key hook sees them either way.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    // Help, the stage view, leaving full screen and dialogs, moving the focus.
    case Qt::Key_F1:
    case Qt::Key_F11:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_MediaNext:
    case Qt::Key_MediaPrevious:
        return true;
    case Qt::Key_P:
    case Qt::Key_S:
        // P and S are taken alone, with Shift, or in any combination holding Ctrl. Alt+P or Meta+S
        // without Ctrl stay free.
        return !command || (modifiers & Qt::ControlModifier);
    case Qt::Key_0:
    case Qt::Key_Insert:
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // These count only on the number block; 0, +, - and * from the main keyboard stay free.
        return keypad;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right without Alt stay free, so a page turner's arrow keys can be learnt.
        return (modifiers & Qt::AltModifier) != 0;
    default:
        break;
    }
    // Ctrl with a letter: the menus' shortcuts and the editing keys of every text field.
    return (modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z;
}

QString RemoteKeyProblem(const TSettings& settings, TRemoteAction action, int key)
{
    // A program key is refused before any check for other actions.
    if (IsProgramKey(key))
        return QCoreApplication::translate("RemoteKeys",
                                           "Diese Taste verwendet das Programm schon selbst; bitte eine andere Taste wählen.");
    // The action's own current key is not a conflict, so learning the same key again is accepted.
    for (TRemoteAction other : kRemoteActions) {
        if (other != action && RemoteKeyOf(settings, other) == key)
            return QCoreApplication::translate("RemoteKeys", "Diese Taste löst schon \"%1\" aus.")
                .arg(RemoteActionCaption(other));
    }
    return {};
}

std::optional<TRemoteAction> RemoteActionForKey(const TSettings& settings, int key)
{
    // Key 0 means no key. If two actions share a key, the first in kRemoteActions wins.
    if (key == 0 || IsProgramKey(key))
        return std::nullopt;
    for (TRemoteAction action : kRemoteActions)
        if (RemoteKeyOf(settings, action) == key)
            return action;
    return std::nullopt;
}

}  // namespace kantiro
