#pragma once

#include <QDialog>

class QProgressBar;
class QLabel;

namespace kantiro::gui {

// The small window that shows that something loads (the synthesizer's SoundFont): its
// caption says what, and the bar shows how far, or keeps moving while nobody can say.
class TWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget* parent = nullptr);

    void Start(const QString& caption);
    // 0..100, or -1 to keep the bar moving.
    void SetProgress(int percent);
    void Finish();

private:
    QProgressBar* bar_;
    int tag_ = 0;
};

}  // namespace kantiro::gui
