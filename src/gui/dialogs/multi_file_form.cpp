/*
 * Runs batch work over a folder tree of songs from a dialog that stays open beside the main
 * window. The Update, Convert to F1 and Convert to F0 buttons and a double-click on the
 * Non-LeadSheets label all go through ProcessFolder: it closes the main window's song, scans the
 * folder and hands the file list to RunBatch. A double-click on the folder label instead plays the
 * songs one by one through the main window's player. The flags Converting, MultiLoadAndPlay,
 * CancelOperation and SkipSong are the shared state: they block a second run and turn Close,
 * Escape and the window's close button into a cancel request. The loops poll them while keeping
 * the window answering by pumping events on the UI thread, and SetRunning and EndRun bracket every
 * run.
 */
#include "dialogs/multi_file_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/file_dialogs.h"
#include "dialogs/messages.h"
#include "main/song_host.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kantiro::gui {

namespace {

QString FormCaption()
{
    // Shared by the constructor and EndRun, so the title that a run replaces is always restored to
    // the same text.
    return QCoreApplication::translate("MultiFileForm", " Öffnen und gleich Speichern (Multi Mode)");
}

// Lets the window answer for a moment (the bar moves, "Abbrechen" can be pressed).
void LetWindowsAnswer(int ms = 0)
{
    // With no wait, the pending events are handled once and the call returns at once.
    if (ms <= 0) {
        QApplication::processEvents();
        return;
    }
    // With a wait, a local event loop runs until the timer quits it. The call blocks for about ms
    // milliseconds, yet it still repaints and delivers clicks, so the flags can change meanwhile.
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

}  // namespace

// CustomizeWindowHint turns off the default title-bar buttons, and only the title hint is added
// back.
TMultiFileForm::TMultiFileForm(TSongHost& mainForm)
    : QDialog(&mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(mainForm)
{
    setObjectName(QStringLiteral("TMultiFileForm"));
    setWindowTitle(FormCaption());
    // Application modality together with show() rather than exec() lets the opening call return at
    // once, while other windows take no input as long as the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    L_GetFolder = Named(new QLabel(tr("Hauptverzeichniss:"), this), "L_GetFolder");
    L_GetFolder->setToolTip(tr("Doppelklick: alle Lieder nacheinander abspielen; während der Wiedergabe: "
                               "weiter zum nächsten Lied"));
    L_NonLeadsheets = Named(new QLabel(tr("\"Non-LeadSheets\""), this), "L_NonLeadsheets");
    L_NonLeadsheets->setToolTip(tr("Doppelklick: Lieder ohne Akkordzeilen nach _NonLS kopieren"));
    SysexCopyToTrack1 = Named(new QCheckBox(tr("Sysex auf Spur 1"), this), "SysexCopyToTrack1");
    // Labels have no double-click signal, so the filter on both labels routes their double-clicks
    // into eventFilter.
    for (QLabel* label : {L_GetFolder, L_NonLeadsheets}) {
        label->installEventFilter(this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    // The special-mode controls are shown only if the mode is on at construction; a later change
    // of the mode is not picked up here.
    L_NonLeadsheets->setVisible(main_.KobaltSpezialMode);
    SysexCopyToTrack1->setVisible(main_.KobaltSpezialMode);
    E_Hauptverzeichniss = Named(new QLineEdit(this), "E_Hauptverzeichniss");
    E_Hauptverzeichniss->setPlaceholderText(tr("Ordner mit den Midi-Dateien"));
    Btn_SelectDirectory = Named(new QToolButton(this), "Btn_SelectDirectory");
    Btn_SelectDirectory->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Btn_SelectDirectory->setToolTip(tr("Select Directory"));
    Btn_Process = Named(new QPushButton(tr("Update"), this), "Btn_Process");
    Btn_Process->setToolTip(tr("Jedes Lied öffnen und im eigenen Format speichern"));
    Btn_ConvertToF1 = Named(new QPushButton(tr("Convert to F1"), this), "Btn_ConvertToF1");
    Btn_ConvertToF0 = Named(new QPushButton(tr("Convert to F0"), this), "Btn_ConvertToF0");
    Btn_Close = Named(new QPushButton(tr("Schliessen"), this), "Btn_Close");
    // With auto-default off, pressing Enter in the folder edit presses no button and cannot start
    // a run by accident.
    for (QPushButton* button : {Btn_Process, Btn_ConvertToF1, Btn_ConvertToF0, Btn_Close})
        button->setAutoDefault(false);
    ProgressBar = Named(new QProgressBar(this), "ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(8);
    // Range 0..1 at value 0 is the idle, empty bar. ScanFolder switches to 0..0, the moving busy
    // bar, and EndRun comes back to this.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);

    auto* folder = new QHBoxLayout;
    folder->addWidget(L_GetFolder);
    folder->addWidget(E_Hauptverzeichniss, 1);
    folder->addWidget(Btn_SelectDirectory);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(L_NonLeadsheets);
    buttons->addWidget(SysexCopyToTrack1);
    buttons->addStretch();
    for (QPushButton* button : {Btn_Process, Btn_ConvertToF1, Btn_ConvertToF0, Btn_Close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 6);
    layout->setSpacing(8);
    layout->addLayout(folder);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar);
    // The dialog is fixed to its natural height and is at least 620 pixels wide, so the folder
    // edit gets the spare width.
    setFixedSize(std::max(sizeHint().width(), 620), sizeHint().height());

    connect(Btn_SelectDirectory, &QToolButton::clicked, this, &TMultiFileForm::ChooseFolder);
    connect(Btn_Process, &QPushButton::clicked, this, &TMultiFileForm::Btn_ProcessClick);
    connect(Btn_ConvertToF1, &QPushButton::clicked, this, &TMultiFileForm::Btn_ConvertToF1Click);
    connect(Btn_ConvertToF0, &QPushButton::clicked, this, &TMultiFileForm::Btn_ConvertToF0Click);
    connect(Btn_Close, &QPushButton::clicked, this, &TMultiFileForm::Btn_CloseClick);
    // The menu entry is found by its object name among the main window's children, so the main
    // window opens this dialog without knowing this slot.
    connect(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_DateiMultiFile")), &QAction::triggered, this,
            &TMultiFileForm::MainMenu_DateiMultiFileClick);
}

void TMultiFileForm::MainMenu_DateiMultiFileClick()
{
    main_.IgnorePlayerCommands = true;  // folder names are typed here
    // Called again while already open, the dialog is only recentred and brought to the front.
    CenterOn(this, &main_);
    show();
    raise();
    activateWindow();
    E_Hauptverzeichniss->setFocus();
}

bool TMultiFileForm::eventFilter(QObject* watched, QEvent* event)
{
    // Every double-click on the two labels is swallowed, even one that starts nothing, such as a
    // double-click on the Non-LeadSheets label during a run.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == L_GetFolder)
            L_GetFolderDblClick();
        else if (watched == L_NonLeadsheets && !Converting && !MultiLoadAndPlay)
            L_NonLeadsheetsDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMultiFileForm::ChooseFolder()
{
    // The dialog starts at the folder typed so far. An empty result means it was cancelled, and
    // the edit is left as it is.
    const QString folder = TFileDialogs::FolderName(this, tr("Select Directory"),
                                                     TFileDialogs::StartFolder({E_Hauptverzeichniss->text().trimmed()}));
    if (!folder.isEmpty())
        E_Hauptverzeichniss->setText(QDir::toNativeSeparators(folder));
}

void TMultiFileForm::Btn_CloseClick()
{
    // During a run this only sets the flag; the running loop sees it at its next poll and then
    // ends through EndRun. reject() also comes here, so Escape behaves the same.
    if (Converting || MultiLoadAndPlay)
        CancelOperation = true;
    else
        hide();
}

void TMultiFileForm::closeEvent(QCloseEvent* event)
{
    // A run ends with the song in work; the window stays until it has.
    if (Converting || MultiLoadAndPlay) {
        // Ignoring the close keeps the window open until the loop has finished its current song.
        CancelOperation = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TMultiFileForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Cleared on every hide, whatever hid the window, because typing no longer happens here.
    main_.IgnorePlayerCommands = false;
}

void TMultiFileForm::SetRunning(bool running)
{
    // Typing a folder name must not start the player, nor a second run begin meanwhile.
    main_.IgnorePlayerCommands = running || isVisible();
    for (QWidget* control : std::initializer_list<QWidget*>{Btn_Process, Btn_ConvertToF1, Btn_ConvertToF0, E_Hauptverzeichniss,
                                                            Btn_SelectDirectory, SysexCopyToTrack1})
        control->setEnabled(!running);
    // The close button stays enabled and doubles as the cancel button. Btn_CloseClick tells the
    // two cases apart by the run flags, not by this text.
    Btn_Close->setText(running ? tr("Abbrechen") : tr("Schliessen"));
}

QStringList TMultiFileForm::ScanFolder(bool skipCopies)
{
    const QString root = E_Hauptverzeichniss->text().trimmed();
    if (root.isEmpty())
        return {};
    // The scan has no cancel check, since its callback only pumps events, so Close is disabled
    // instead of offering a cancel that would do nothing.
    Btn_Close->setEnabled(false);
    ProgressBar->setRange(0, 0);  // moves while the folders are read
    // Called for each folder read: it shows the folder in the title and lets the window repaint.
    const QStringList files = ScanMidiFiles(root, skipCopies, [this](const QString& folder) {
        setWindowTitle(tr("Einlesen des Verzeichniss: %1").arg(QDir::toNativeSeparators(folder)));
        LetWindowsAnswer();
    });
    Btn_Close->setEnabled(true);
    // The maximum with 1 keeps the range valid for an empty list: 0 files give 0..1, and the bar
    // stays empty.
    ProgressBar->setRange(0, std::max<int>(static_cast<int>(files.size()), 1));
    ProgressBar->setValue(0);
    return files;
}

void TMultiFileForm::ProcessFolder(TBatchKind kind)
{
    // This refuses a second run and an empty folder before anything is changed.
    if (Converting || MultiLoadAndPlay || E_Hauptverzeichniss->text().trimmed().isEmpty())
        return;
    TBatchOptions options;
    options.Kind = kind;
    options.SysexToFirstTrack = SysexCopyToTrack1->isChecked();
    // The value is kept at least 1, so the batch always gets one job.
    options.Jobs = std::max(QThread::idealThreadCount(), 1);
    const QString root = E_Hauptverzeichniss->text().trimmed();
    if (kind == TBatchKind::NonLeadsheets) {
        // The target folder is created before the main song is closed, so a failure leaves the
        // song untouched.
        options.TargetFolder = NonLeadsheetFolder(root);
        if (!QDir().mkpath(options.TargetFolder)) {
            TMessages::Show(this, tr("Das Verzeichniss %1 konnte nicht erstellt werden!")
                                      .arg(QDir::toNativeSeparators(options.TargetFolder)));
            return;
        }
    }
    // The run works on the songs' files: the song in the main window goes (its unsaved changes
    // asked about first).
    if (!main_.CloseSong())
        return;
    // The flags are set before the scan, so clicks delivered while the folders are read cannot
    // start another run.
    CancelOperation = false;
    Converting = true;
    SetRunning(true);
    // Only the Non-LeadSheets run passes true for skipCopies.
    const QStringList files = ScanFolder(kind == TBatchKind::NonLeadsheets);
    setWindowTitle(BatchCaption(kind));
    const TBatchResult result =
        RunBatch(files, main_.Document().Settings, options, [this](const TBatchResult& tally, const TBatchFileResult*) {
            ProgressBar->setValue(tally.Done);
            LetWindowsAnswer();
            return !CancelOperation;
        });
    // Converting is cleared before EndRun's message box, so closing the window after the message
    // works normally.
    Converting = false;
    EndRun(BatchFinalMessage(kind, result));
}

void TMultiFileForm::L_GetFolderDblClick()
{
    // During a conversion the double-click does nothing; during playback it only asks to skip to
    // the next song.
    if (Converting)
        return;
    if (MultiLoadAndPlay) {
        SkipSong = true;
        return;
    }
    if (E_Hauptverzeichniss->text().trimmed().isEmpty())
        return;
    PlayFolder();
}

void TMultiFileForm::PlayFolder()
{
    // MultiLoadAndPlay makes Close, the close event and the eventFilter treat the dialog as busy
    // during playback.
    MultiLoadAndPlay = true;
    CancelOperation = false;
    SetRunning(true);
    const QStringList files = ScanFolder(false);
    setWindowTitle(tr("Dateien werden wiedergeben."));
    TBatchResult tally;
    // Total feeds the final message and the cancelled test below.
    tally.Total = static_cast<int>(files.size());
    TMidiPlayer& player = main_.Player();
    for (const QString& file : files) {
        // The run stops between songs when cancelled, or when the window was hidden by other
        // means.
        if (CancelOperation || !isVisible())
            break;
        // The bar is set before counting, so it shows the songs finished: while the third song
        // plays, it stands at 2.
        ProgressBar->setValue(tally.Done);
        ++tally.Done;
        // A file that does not open is counted as missed and skipped without starting the player.
        if (!main_.DateiOeffnen(file, true)) {
            ++tally.Missed;
            continue;
        }
        main_.Btn_PlayClick();
        // Cleared after starting, so a double-click during the previous song or during loading
        // does not skip this one.
        SkipSong = false;
        // Polls every 100 ms. The song ends when the position reaches its length, when the player
        // stops by itself, or on cancel, skip or hide.
        while (player.TimePosition.load() < player.SongLength() && main_.IsPlaying() && !CancelOperation && !SkipSong &&
               isVisible())
            LetWindowsAnswer(100);
        // Each song is stopped before the next opens, including one cut short.
        main_.Btn_StopClick();
    }
    // A cancel counts only if songs remain. For example, with 5 files and Close pressed during the
    // fifth song, Done equals Total and the run reads as complete.
    tally.Cancelled = CancelOperation && tally.Done < tally.Total;
    MultiLoadAndPlay = false;
    // The last played song is closed, so playback leaves no song loaded in the main window.
    main_.CloseSong();
    EndRun(BatchFinalMessage(TBatchKind::Update, tally));
}

void TMultiFileForm::EndRun(const QString& message)
{
    // This resets the controls, title and bar before the message is shown, so the dialog is usable
    // again as soon as the message is closed.
    SetRunning(false);
    setWindowTitle(FormCaption());
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    TMessages::Show(this, message);
    E_Hauptverzeichniss->setFocus();
}

}  // namespace kantiro::gui
