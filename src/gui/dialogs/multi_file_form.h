#pragma once

#include "document/batch.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace kantiro::gui {

class TSongHost;

// " Datei " > "Öffnen und gleich speichern": every song of a folder tree opened as the program
// opens it and saved in place ("Update"), converted to format 0 or 1, or played one after the
// other (double-click on "Hauptverzeichniss:"; another double-click moves on to the next song).
// In the special mode, songs without chord lines can be copied into "_NonLS" and system-exclusive
// events moved into the first track. A run replaces the main window's song; the run's own work
// happens in the core, on as many jobs as the computer has cores.
// Thread safety: UI thread only (the run's jobs report back to it).
class TMultiFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TMultiFileForm(TSongHost& mainForm);

    void MainMenu_DateiMultiFileClick();
    void Btn_ProcessClick() { ProcessFolder(TBatchKind::Update); }
    void Btn_ConvertToF0Click() { ProcessFolder(TBatchKind::ConvertToF0); }
    void Btn_ConvertToF1Click() { ProcessFolder(TBatchKind::ConvertToF1); }
    void L_NonLeadsheetsDblClick() { ProcessFolder(TBatchKind::NonLeadsheets); }
    void L_GetFolderDblClick();
    void Btn_CloseClick();

    bool Converting = false;
    bool MultiLoadAndPlay = false;
    bool SkipSong = false;
    bool CancelOperation = false;

protected:
    void reject() override { Btn_CloseClick(); }
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProcessFolder(TBatchKind kind);
    void PlayFolder();
    // The songs of the tree, with the window busy while the folders are read; empty when the
    // folder edit is empty.
    QStringList ScanFolder(bool skipCopies);
    void SetRunning(bool running);
    void EndRun(const QString& message);
    void ChooseFolder();

    TSongHost& main_;
    QLabel* L_GetFolder;
    QLabel* L_NonLeadsheets;
    QCheckBox* SysexCopyToTrack1;
    QLineEdit* E_Hauptverzeichniss;
    QToolButton* Btn_SelectDirectory;
    QPushButton* Btn_Process;
    QPushButton* Btn_ConvertToF1;
    QPushButton* Btn_ConvertToF0;
    QPushButton* Btn_Close;
    QProgressBar* ProgressBar;
};

}  // namespace kantiro::gui
