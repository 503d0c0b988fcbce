/*
 * Reactivates the main window after one of its dialogs hides. An application-wide event filter
 * sees every Hide event. When the hidden window is a top-level window whose parent belongs to the
 * main window, a deferred check gives the main window the focus if no other window holds it. The
 * filter never consumes an event.
 */
#include "focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kantiro::gui {

TFocusReturn::TFocusReturn(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow)
{
    // The filter on the application sees events for all objects. The parent is the main window, so
    // the filter goes away with it.
    qApp->installEventFilter(this);
}

bool TFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    // Only top-level windows owned by the main window count; the main window itself and parentless
    // windows are ignored.
    if (!window->isWindow() || window == main_ || !window->parentWidget() || window->parentWidget()->window() != main_)
        return false;
    // After the dialog has gone: only when nothing else took the keyboard meanwhile.
    QTimer::singleShot(0, main_, [main = main_] {
        // The check runs on the next event-loop turn, after the hide has settled. It acts only
        // when the main window is shown, no modal dialog or popup is open, and no other visible
        // window is active.
        if (main->isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
            (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible()))
            main->activateWindow();
    });
    return false;
}

}  // namespace kantiro::gui
