#pragma once

#include "document/recovery.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace kantiro::gui {

// "Wiederherstellen": the songs whose changes were kept when the program last ended without
// saving them, with their original file and the time of the last change. "Öffnen" opens the
// chosen one, "Verwerfen" removes its kept copy, "Später" leaves them all for the next start.
// Thread safety: UI thread only.
class TRecoveryForm : public QDialog {
    Q_OBJECT
public:
    TRecoveryForm(const TRecoveryFolder& folder, QWidget* parent);

    // The entry to open after the dialog was accepted ("Öffnen").
    const TRecoveryEntry* Chosen() const;
    bool Empty() const { return entries_.empty(); }

private:
    void Fill();
    void ShowButtons();
    void Discard();

    const TRecoveryFolder& folder_;
    std::vector<TRecoveryEntry> entries_;
    QListWidget* List = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Discard = nullptr;
    QPushButton* Btn_Later = nullptr;
};

}  // namespace kantiro::gui
