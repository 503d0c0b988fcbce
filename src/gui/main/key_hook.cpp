#include "main/key_hook.h"

#include <QApplication>
#include <QKeyEvent>

namespace kantiro::gui {

TTransportKey TransportKeyOf(const QKeyEvent& event)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Letters with Ctrl or Alt are the menus' shortcuts (Ctrl+S saves), not the transport's.
    const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TTransportKey::Enter;
    case Qt::Key_Shift:
        return TTransportKey::Shift;
    case Qt::Key_Control:
        return TTransportKey::Ctrl;
    case Qt::Key_Space:
        return TTransportKey::Space;
    case Qt::Key_PageUp:
        return TTransportKey::PageUp;
    case Qt::Key_PageDown:
        return TTransportKey::PageDown;
    case Qt::Key_P:
        return command ? TTransportKey::None : TTransportKey::P;
    case Qt::Key_S:
        return command ? TTransportKey::None : TTransportKey::S;
    case Qt::Key_0:
    case Qt::Key_Insert:  // the number block's 0 with Num Lock off
        return keypad ? TTransportKey::Numpad0 : TTransportKey::None;
    case Qt::Key_Asterisk:
        return keypad ? TTransportKey::NumpadMultiply : TTransportKey::None;
    case Qt::Key_Plus:
        return keypad ? TTransportKey::NumpadPlus : TTransportKey::None;
    case Qt::Key_Minus:
        return keypad ? TTransportKey::NumpadMinus : TTransportKey::None;
    default:
        return TTransportKey::None;
    }
}

TKeyHook::TKeyHook(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

TKeyHook::~TKeyHook()
{
    qApp->removeEventFilter(this);
}

bool TKeyHook::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the window first and is then passed on to the focused widget and
    // its parents; looking at the window alone reports each key once.
    if (watched->isWindowType() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const TTransportKey transportKey = TransportKeyOf(*key);
        const int combined = key->keyCombination().toCombined();
        if (event->type() == QEvent::KeyPress) {
            Q_EMIT AppKeyDown(transportKey, key->isAutoRepeat());
            Q_EMIT AnyKeyDown(combined, key->isAutoRepeat());
            SomeKeyDown = true;
        } else if (!key->isAutoRepeat()) {
            Q_EMIT AppKeyUp(transportKey);
            Q_EMIT AnyKeyUp(combined);
            SomeKeyDown = false;
        }
    }
    return false;  // observe only
}

}  // namespace kantiro::gui
