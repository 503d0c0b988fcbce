#pragma once

#include "dialogs/dialog_parts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kantiro::gui {

class TSongHost;

// " Bearbeiten " > "Transponierung": every choice is heard and seen at once, also while the
// song plays; "OK" keeps it, "Abbrechen" returns to the untransposed song. The choices are the
// document's and stay from one use to the next. While it is open the tempo stays closed.
// Thread safety: UI thread only.
class TEditTransposeForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTransposeForm(TSongHost& mainForm);

    void MainMenu_EditTransposeClick();
    void ApplyTransposition();
    void Btn_OKClick();
    void Btn_CancelClick();

protected:
    void reject() override { Btn_CancelClick(); }
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void TakeChoices();
    void ShowChoices();
    void ShowOptionStates();
    void ChooseAndApply();
    void SongOpening();
    void TextReplaced();
    void LockTextEditing(bool locked);

    TSongHost& main_;
    TMenuLock tempoLock_;
    QLabel* L_Transpose;
    TSignedSpinBox* Transpose_UpDown;
    QCheckBox* CB_Intelligent;
    QGroupBox* GB_Modes;
    QRadioButton* RB_Mode[4];
    QCheckBox* CB_LyricsOnly;
    QLabel* L_ZielTonart;
    QRadioButton* RB_Sharp;
    QRadioButton* RB_Flat;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace kantiro::gui
