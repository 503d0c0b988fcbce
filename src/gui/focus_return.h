#pragma once

#include <QObject>

class QWidget;

namespace kantiro::gui {

// Gives the keyboard back to the main window when one of its dialogs closes. A window manager
// usually does this; without one (a kiosk, a bare X server) the focus would stay nowhere and
// the main window's shortcuts (Ctrl+S …) would not work until it is clicked.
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
