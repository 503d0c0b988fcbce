#pragma once

#include <QDialog>

namespace kantiro::gui {

// "Info über Kantiro 4": the program's version and the system it runs on.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);
};

// The system's name and kernel, e.g. "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-28-amd64".
QString SystemVersionText();

}  // namespace kantiro::gui
