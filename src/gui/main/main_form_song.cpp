// Opening, saving, recent files, dropped files and files handed over by a second start.
#include "main/main_form.h"

#include "dialogs/file_dialogs.h"
#include "main/instance_manager.h"
#include "dialogs/recovery_form.h"
#include "main/recovery_keeper.h"
#include "setlist/set_list_navigator.h"
#include "main/stage_feed.h"
#include "stageview/stage_form.h"
#include "look/styles.h"

#include "document/document.h"
#include "document/set_list.h"
#include "playback/midi/midi_player.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/audio/audio_song.h"
#include "song/audio/beat_grid.h"
#include "song/midi_error.h"
#include "song/time/position_text.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace kantiro::gui {

namespace {

bool IsSongFile(const QString& file)
{
    // The suffix is lowercased, so "Song.MID" counts as a MIDI file. Audio songs are recognised by
    // IsAudioSongFile.
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("kar") || IsAudioSongFile(file);
}

const QStringList& TextSuffixes()
{
    // Built once on first use. All entries are lowercase to match the lowercased suffix in
    // dropEvent.
    static const QStringList suffixes{QStringLiteral("doc"),    QStringLiteral("docx"),     QStringLiteral("odt"),
                                      QStringLiteral("txt"),    QStringLiteral("rtf"),      QStringLiteral("cho"),
                                      QStringLiteral("chopro"), QStringLiteral("chordpro"), QStringLiteral("crd"),
                                      QStringLiteral("pro")};
    return suffixes;
}

// Restores the normal cursor however the open ends.
struct TBusyCursor {
    // Its destructor restores the cursor on every way out of the scope, early returns and
    // exceptions included.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

bool TMainForm::MaySongBeReplaced()
{
    // Nothing to lose: either no song is open or it is unchanged.
    if (!document_.Song.MidiFileLoaded || !document_.Modified())
        return true;
    // A step of the set list on stage asks nothing: the changes wait, marked in the list, and
    // come back with the song. Only a copy that cannot be written keeps the song here.
    if (SetLists->Stepping()) {
        // During a set-list step, a recovery copy stands in for the question. If that copy cannot
        // be written, the current song stays open.
        if (!Recovery->KeepNow()) {
            statusBar()->showMessage(tr("Die Änderungen an \"%1\" lassen sich nicht sichern: der Titel bleibt.")
                                         .arg(QFileInfo(document_.Song.MidiFileName).fileName()),
                                     8000);
            return false;
        }
        // The list marks this file as having kept changes. OpenKeptChanges later reopens it from
        // its recovery copy.
        SetLists->KeepPending(document_.Song.MidiFileName);
        return true;
    }
    const QString name = QFileInfo(document_.Song.MidiFileName).fileName();
    switch (TMessages::AskSaveChanges(this, tr("Änderungen an \"%1\" speichern?").arg(name))) {
    case TSaveChoice::Save:
        // The song is replaced only if the save succeeded. A failed save, shown as a message,
        // keeps it open.
        return MainMenu_DateiSpeichernClick();
    case TSaveChoice::Discard:
        // Discarding also drops the recovery copy, so the old changes are not offered again.
        Recovery->Forget(document_.Song.MidiFileName);
        return true;
    case TSaveChoice::Cancel:
        break;
    }
    return false;
}

bool TMainForm::DateiOeffnen(const QString& FileToOpen, bool quiet)
{
    // Set lists go to the navigator and are not asked about unsaved changes here. They enter the
    // recent files only if they opened.
    if (IsSetListFile(FileToOpen)) {
        if (!SetLists->OpenSetList(FileToOpen))
            return false;
        RememberRecentFile(FileToOpen);
        return true;
    }
    // An audio song shows its lines at once; its beats are found behind them.
    TOpenOptions options;
    options.DeferBeatAnalysis = true;
    // The open is passed as a function so that OpenSong can first ask about changes and stop
    // playback before the document is touched.
    return OpenSong(FileToOpen, [&] { return document_.Open(FileToOpen, prompt_, options); }, quiet);
}

void TMainForm::OfferRecovery()
{
    TRecoveryForm form(Recovery->Folder(), this);
    // The dialog is skipped when the recovery folder is empty. Nothing opens if it is cancelled or
    // nothing was chosen.
    if (form.Empty() || form.exec() != QDialog::Accepted || !form.Chosen())
        return;
    const TRecoveryEntry entry = *form.Chosen();
    // The recovered copy opens under its original path, so saving writes to that file.
    OpenSong(entry.OriginalPath, [&] { return document_.OpenRecovered(entry, prompt_); }, false);
}

bool TMainForm::OpenKeptChanges(const QString& file)
{
    const std::optional<TRecoveryEntry> kept = Recovery->Folder().EntryFor(file);
    // With no kept copy, the file opens normally. Quiet means a failure shows no message box.
    if (!kept)
        return DateiOeffnen(file, true);
    return OpenSong(file, [&] { return document_.OpenRecovered(*kept, prompt_); }, true);
}

bool TMainForm::OnStage() const
{
    return IsPlaying() || (stage_->Form && stage_->Form->isVisible());
}

const TRecoveryFolder& TMainForm::RecoveryFolder() const
{
    return Recovery->Folder();
}

bool TMainForm::OpenPreparedSong(TPreparedSong prepared)
{
    // The name is read before the lambda moves prepared into the document. After the move it could
    // no longer be read.
    const QString file = prepared.FileName;
    return OpenSong(file, [&] { return document_.TakePrepared(std::move(prepared), prompt_); }, false);
}

bool TMainForm::OpenSong(const QString& FileToOpen, const std::function<TOpenResult()>& open, bool quiet)
{
    // Asked first, so that a cancel leaves playback and the document untouched.
    if (!MaySongBeReplaced())
        return false;
    const TBusyCursor busy;
    if (IsPlaying() || RecordingTiming)
        Btn_StopClick();
    // The player's pass must end before open() replaces the song it reads.
    player_.WaitForPassEnd();
    // Taken before open() runs, so the failure branch knows whether a song showed before this
    // attempt.
    const bool hadSong = document_.Song.MidiFileLoaded;
    const TOpenResult result = open();
    if (!result.Loaded) {
        // The open song stays as it was; the musician learns why the file did not open.
        player_.MoveToPosition(std::min(player_.TimePosition.load(), std::max(player_.SongLength(), 0)));
        if (!quiet)
            TMessages::Show(this, (IsAudioSongFile(FileToOpen) ? tr("\"%1\" lässt sich nicht als Lied öffnen: %2")
                                                                : tr("\"%1\" ist keine Midi-Datei: %2"))
                                      .arg(QFileInfo(FileToOpen).fileName(), TMessages::ForDisplay(result.Error)));
        // If no song showed before, the window is put back into its no-song state.
        if (!hadSong)
            ShowNoSong();
        return false;
    }
    MyMemo->clear();
    Q_EMIT SongOpening();
    // The position is reset both as the stored value and in the player, so the new song starts at
    // its beginning.
    player_.TimePosition = 0;
    player_.MoveToPosition(0);
    // A new song comes in its own key and tempo; its set-list entry may move them.
    eveningKey_.Reset();
    player_.SetLiveKey(0);
    // SetEveningTempo returns early if the tempo is already 100, so this only acts after a changed
    // tempo.
    SetEveningTempo(100);
    TextFileName.clear();
    CurrentLine = 0;
    ShowSongState();
    RememberRecentFile(document_.Song.MidiFileName);
    SetLists->SongOpened();
    Q_EMIT SongOpened();
    // Called on every open: it cancels any search still running for the previous song before it
    // may start a new one.
    FindBeatsBehindTheLines();
    // An audio song's file is made ready once its lines show (Play would wait for it).
    QTimer::singleShot(0, this, [this] {
        // Before the sound servers were asked (a song named at the start) Play makes it ready.
        if (outputsSetUp_)
            ShowPlaybackProblem(player_.SongChanged());
        ShowOutputChoice();
    });
    return true;
}

void TMainForm::RememberRecentFile(const QString& file)
{
    TSettings& settings = document_.Settings;
    // The joined list is stored at once, so the recent files survive a crash.
    AddRecentFile(settings.LastMidifilesList, file);
    store_.WriteStrToReg(QStringLiteral("LastMidifilesList"), JoinRecentFiles(settings.LastMidifilesList));
    ShowRecentFiles();
}

bool TMainForm::CloseSong()
{
    // Follows the same guard-stop-wait order as OpenSong. SongOpening is emitted before the
    // document closes.
    if (!MaySongBeReplaced())
        return false;
    if (IsPlaying() || RecordingTiming)
        Btn_StopClick();
    player_.WaitForPassEnd();
    Q_EMIT SongOpening();
    document_.Close();
    player_.TimePosition = 0;
    player_.MoveToPosition(0);
    TextFileName.clear();
    CurrentLine = 0;
    MyMemo->clear();
    ShowNoSong();
    return true;
}

void TMainForm::ShowUndoState()
{
    // While text is edited or timing is captured, both Undo and Redo are disabled and show their
    // plain captions.
    const bool idle = !EditingText && !RecordingTiming;
    const bool undo = idle && document_.CanUndo();
    const bool redo = idle && document_.CanRedo();
    MainMenu_EditUndo->setEnabled(undo);
    MainMenu_EditUndo->setText(undo ? tr("Rückgängig: %1").arg(document_.UndoName()) : tr("Rückgängig"));
    MainMenu_EditRedo->setEnabled(redo);
    MainMenu_EditRedo->setText(redo ? tr("Wiederholen: %1").arg(document_.RedoName()) : tr("Wiederholen"));
}

void TMainForm::StepHistory(bool back)
{
    if (!document_.Song.MidiFileLoaded || EditingText || RecordingTiming || QApplication::activeModalWidget())
        return;
    // Any visible child dialog blocks undo as well, non-modal ones included.
    for (const QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible())
            return;
    bool done = false;
    ChangeSong([&] { done = back ? document_.Undo(&store_) : document_.Redo(&store_); });
    // When nothing was undone or redone, the display is left as it is and no status shows.
    if (!done)
        return;
    ShowTextChanged();
    ShowSongChange();
    // The tooltip shows the first tempo entry, or 0 when the song has no tempo entries.
    L_SongPosition->setToolTip(tr("Tempo: %1").arg(document_.Song.TempoArray.empty() ? 0 : document_.Song.TempoArray[0].Tempo));
    statusBar()->showMessage(back ? tr("Rückgängig gemacht.") : tr("Wiederholt."), 3000);
}

void TMainForm::ShowSongChange()
{
    RefreshStageSong();
    ShowUndoState();
    Recovery->SongChanged();
    if (!document_.Song.MidiFileLoaded) {
        // No song: the title carries no file name and no change mark.
        setWindowTitle(QStringLiteral(" Kantiro 4"));
        return;
    }
    // An asterisk after the file name marks unsaved changes.
    const QString changed = document_.Modified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("Kantiro 4 - %1%2").arg(document_.Song.MidiFileName, changed));
}

void TMainForm::ShowSongState()
{
    const TSong& song = document_.Song;
    const bool hasLines = song.LyricsLineCount() > 0;
    ShowSongChange();
    FillTextList();
    ApplyLyricsFont();
    MainMenu_Edit->setEnabled(true);
    MainMenu_Text->setEnabled(true);
    for (QAction* item : {MainMenu_TextLaden, MainMenu_ImportDKE, MainMenu_ExportDKE, MainMenu_ImportLRC, MainMenu_ExportLRC,
                          MainMenu_TextSchriftAuswahl,
                          MainMenu_TextExtractChords, MainMenu_TextExtractPunctuation})
        item->setEnabled(true);
    MainMenu_DateiSpeichern->setEnabled(hasLines);
    MainMenu_DateiSpeichernUnter->setEnabled(hasLines);
    MainMenu_TextEdit->setEnabled(true);
    MainMenu_TextEdit->setText(hasLines ? tr("Bearbeiten") : tr("Bearbeitung beenden"));
    MainMenu_TextEditWithMTC->setText(tr("Bearbeiten mit MTC"));
    MainMenu_TextEditWithMTC->setEnabled(hasLines);
    for (QAction* item : {MainMenu_TextOffset, MainMenu_TextSpeichern, MainMenu_TextSpeichernUnter, MainMenu_TextDrucken,
                          MainMenu_TextInsertEmptyChordLines, MainMenu_TextMelodyTiming})
        item->setEnabled(hasLines);
    MainMenu_TextEditCancel->setEnabled(false);
    // A song without lines opens in the editor, so that its lyrics can be typed.
    EditingText = !hasLines;
    LyricsArea->setCurrentWidget(hasLines ? static_cast<QWidget*>(TextList) : static_cast<QWidget*>(MyMemo));
    if (!hasLines)
        MyMemo->setFocus();
    ShowSongStart();
    // Signals are blocked, so a value the new maximum forces is not reported to the slider's
    // slots.
    PosSlider->blockSignals(true);
    PosSlider->setMaximum(std::max(player_.SongLength(), 0));
    PosSlider->blockSignals(false);
    if (hasLines) {
        // Clears the row left from the previous song before the current line is selected.
        TextList->setCurrentRow(-1);
        SetTextListIndex(CurrentLine);
    }
}

void TMainForm::ShowNoSong()
{
    ShowSongChange();
    for (QAction* item : {MainMenu_DateiSpeichern, MainMenu_DateiSpeichernUnter})
        item->setEnabled(false);
    MainMenu_Edit->setEnabled(false);
    MainMenu_Text->setEnabled(false);
    TextList->clear();
    EditingText = false;
    RecordingTiming = false;
    LyricsArea->setCurrentWidget(TextList);
    ShowSongStart();
}

void TMainForm::FillTextList()
{
    TextList->clear();
    const TSong& song = document_.Song;
    // The key is found again on each fill, because EveningSharp depends on songKey_.
    FindSongKey();
    QStringList lines;
    const int semitones = eveningKey_.Semitones();
    // Sharp or flat spelling matters only when the key is moved. At 0 semitones, sharp is false.
    const bool sharp = semitones != 0 && EveningSharp();
    // The chord lines in the evening's key; what the song holds stays as it is.
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        lines.append(ShiftedChordLine(song.LyricsArray[i].Text, semitones, sharp, document_.Settings));
    TextList->addItems(lines);
}

void TMainForm::ShowRecentFiles()
{
    const QStringList& files = document_.Settings.LastMidifilesList;
    MainMenu_DateiHistory->menuAction()->setVisible(!files.isEmpty());
    // The menu holds a fixed number of items. With three files, items 0 to 2 show them and the
    // rest are hidden. Files beyond the item count are not shown.
    for (size_t k = 0; k < MainMenu_DateiMidifile.size(); ++k) {
        QAction* item = MainMenu_DateiMidifile[k];
        const bool shown = static_cast<qsizetype>(k) < files.size();
        item->setVisible(shown);
        if (shown)
            item->setText(files[static_cast<qsizetype>(k)]);
    }
}

void TMainForm::RememberSongFolder(const QString& fileName)
{
    // The folder keeps its case: this file system tells upper from lower case.
    const QString folder = QFileInfo(fileName).absolutePath() + u'/';
    if (folder != document_.Settings.LastMidiPathSource) {
        document_.Settings.LastMidiPathSource = folder;
        store_.WriteStrToReg(QStringLiteral("LastMidiPathSource"), folder);
    }
}

QString TMainForm::DialogFolder(const QString& lastUsed) const
{
    const QString songFolder = document_.Song.MidiFileLoaded ? QFileInfo(document_.Song.MidiFileName).absolutePath() : QString();
    // The candidates are passed in this order: the song's folder (empty without a song), the given
    // folder, then the saved song folder.
    return TFileDialogs::StartFolder({songFolder, lastUsed, document_.Settings.LastMidiPathSource});
}

void TMainForm::MainMenu_DateiOeffnenClick()
{
    // While the dialog is open, keys and pedals do nothing, because RemoteAction and
    // KeyHookAppKeyDown check this flag.
    IgnorePlayerCommands = true;
    const QString file = TFileDialogs::OpenFileName(this, tr(" Datei laden"), DialogFolder(document_.Settings.LastMidiPathSource),
                                                    SongFileFilter());
    if (!file.isEmpty()) {
        RememberSongFolder(file);
        DateiOeffnen(file);
    }
    IgnorePlayerCommands = false;
}

void TMainForm::MainMenu_DateiMidifile1Click(int tag)
{
    const QStringList& files = document_.Settings.LastMidifilesList;
    // An index past the list, or a file that no longer exists, is ignored without a message.
    if (tag >= files.size() || !QFileInfo::exists(files[tag]))
        return;
    const QString file = files[tag];
    RememberSongFolder(file);
    DateiOeffnen(file);
}

bool TMainForm::MainMenu_DateiSpeichernClick()
{
    if (!document_.Song.MidiFileLoaded)
        return false;
    IgnorePlayerCommands = true;
    bool saved = false;
    try {
        document_.Save();
        saved = true;
        statusBar()->showMessage(tr("Gespeichert: %1").arg(document_.Song.MidiFileName), 4000);
    } catch (const EMidiError& error) {
        TMessages::Show(this, error.Message());
    }
    IgnorePlayerCommands = false;
    ShowSongChange();
    return saved;
}

void TMainForm::LoadTextFile(const QString& path)
{
    // Text can only be loaded into an open song. A missing path is ignored.
    if (!QFileInfo::exists(path) || !document_.Song.MidiFileLoaded)
        return;
    const TBusyCursor busy;
    player_.WaitForPassEnd();
    const TTextLoad load = document_.LoadTextFile(path, prompt_);
    if (!load.Loaded) {
        // A load that fails with an empty message fails silently.
        if (!load.Message.isEmpty())
            TMessages::Show(this, load.Message);
        return;
    }
    TextFileName = path;
    ShowNewText();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag with URLs is accepted. The file type is checked only on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    raise();
    // Only the first dropped URL counts. A URL that is not a local file gives an empty path and is
    // ignored.
    const QString file = urls.first().toLocalFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (IsSetListFile(file)) {
        DateiOeffnen(file);
    } else if (IsSongFile(file)) {
        RememberSongFolder(file);
        if (DateiOeffnen(file))
            Btn_PlayClick();  // a dropped song plays at once
    } else if (TextSuffixes().contains(suffix)) {
        // Playback stops before the text is replaced under the running song.
        if (IsPlaying())
            Btn_StopClick();
        LoadTextFile(file);
    } else {
        TMessages::Show(this, tr("Dies ist kein unterstützter Dateityp!"));
    }
}

void TMainForm::OpenHandedOverFiles(const QStringList& arguments)
{
    // The window comes forward first: a question about unsaved changes must be seen.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    const QString song = FirstSongOf(arguments);
    // Only one song from the arguments is opened, by its absolute path.
    if (!song.isEmpty())
        DateiOeffnen(QFileInfo(song).absoluteFilePath());
}

// An audio song shows its lines at once; its beats are found on a worker and handed to the song
// when they are there.
void TMainForm::FindBeatsBehindTheLines()
{
    // The cancel flag is shared with the worker. Setting it tells an earlier search to give up.
    if (beatSearchCancel_)
        beatSearchCancel_->store(true);  // the song it was for is gone
    beatSearchCancel_.reset();
    if (!document_.BeatGridPending())
        return;
    const QString file = document_.Song.Audio->FileName;
    // Each search gets its own flag, so cancelling one never affects a later one.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    beatSearchCancel_ = cancel;
    QPointer<TMainForm> self(this);
    QThread* worker = QThread::create([self, file, cancel] {
        const TBeatGrid grid = BeatGridOf(file, cancel.get());
        // A cancelled search returns without posting its result.
        if (cancel->load())  // the window closed or another song came
            return;
        // invokeMethod runs this lambda on the form's thread. There the window, the flag and the
        // file name are checked again, because the song may have changed while the result was on
        // its way.
        QMetaObject::invokeMethod(self, [self, file, cancel, grid] {
            if (!self || cancel->load() || !self->document_.Song.Audio || self->document_.Song.Audio->FileName != file)
                return;
            self->beatSearchCancel_.reset();
            // The grid goes in through ChangeSong, as the song's other edits do.
            self->ChangeSong([&] { self->document_.ApplyBeatGrid(grid); });
            if (!grid.Found)
                self->statusBar()->showMessage(tr("Kein gleichmäßiger Takt gefunden: gezählt wird mit 120 pro Minute."), 6000);
        });
    });
    // The thread object deletes itself when it finishes. Low priority keeps the analysis behind
    // playback.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

}  // namespace kantiro::gui
