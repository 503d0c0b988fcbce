#pragma once

#include "dialogs/dialog_parts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kantiro::gui {

class TSongHost;

// " Bearbeiten " > "Tempo": the song's tempo raised or lowered by whole beats per minute,
// -40..+40 from the song as it was opened. While it is open the transposition stays closed.
// Thread safety: UI thread only.
class TEditTempoForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTempoForm(TSongHost& mainForm);

    void MainMenu_EditTempoClick();
    void Btn_OKClick();
    void Btn_CancelClick();

protected:
    void reject() override { Btn_CancelClick(); }

private:
    void Reset();

    TSongHost& main_;
    TMenuLock transposeLock_;
    QLabel* L_Tempo;
    QLineEdit* E_Tempo;
    TSignedSpinBox* Tempo_UpDown;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace kantiro::gui
