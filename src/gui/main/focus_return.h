#pragma once

// Private to its room.

#include <QObject>

class QWidget;

namespace kantiro::gui {

// Gives the keyboard to a dialog of the main window when it appears, and back to the main
// window when it closes. A window manager usually does this; without one (a kiosk, a bare X
// server) the focus would stay behind, and neither the dialog's Enter and Escape nor the main
// window's shortcuts (Ctrl+S …) would work until a window is clicked.
// Thread safety: UI thread only.
class TFocusReturn : public QObject {
public:
    explicit TFocusReturn(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* main_;
};

}  // namespace kantiro::gui
