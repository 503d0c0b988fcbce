#include "main/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kantiro::gui {

TFocusReturn::TFocusReturn(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow)
{
    qApp->installEventFilter(this);
}

bool TFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window == main_ || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
        !window->parentWidget() || window->parentWidget()->window() != main_)
        return false;
    if (type == QEvent::Show) {
        // A dialog that appears takes the keyboard, so that Enter and Escape answer it.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible() && QApplication::activeWindow() != window)
                window->activateWindow();
        });
        return false;
    }
    // After the dialog has gone: only when nothing else took the keyboard meanwhile.
    QTimer::singleShot(0, main_, [main = main_] {
        if (main->isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
            (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible()))
            main->activateWindow();
    });
    return false;
}

}  // namespace kantiro::gui
