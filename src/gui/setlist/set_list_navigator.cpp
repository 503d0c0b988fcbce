/*
 * Runs a set list for the song host: it reads, saves and prints the list through the panel and
 * moves between its entries. Step and Choose lead to Go, which opens an entry in one of three
 * ways: from changes kept in the recovery folder, from the song prepared in advance, or by a plain
 * open. Failed entries are marked and passed over. After any song opens, SongOpened marks its
 * entry, applies the entry's evening key and tempo, resets the confirm guard and calls
 * PrepareNext. PrepareNext reads the next playable entry on a low-priority thread, and
 * TakePreparedSong picks up the result on the UI thread. prepared_, preparing_ and pending_ are
 * shared by these steps, and only one preparation thread exists at a time.
 */
#include "setlist/set_list_navigator.h"

#include "dialogs/file_dialogs.h"
#include "main/song_host.h"
#include "dialogs/messages.h"
#include "setlist/set_list_panel.h"

#include "document/document.h"
#include "document/recovery.h"
#include "document/set_list.h"
#include "document/song_summary.h"
#include "song/midi_error.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

namespace kantiro::gui {

TSetListNavigator::TSetListNavigator(TSongHost& main, TSetListPanel& panel) : QObject(&main), main_(main), panel_(panel)
{
    // clock_ gives the time base that guard_ compares presses against and that Notice checks, so
    // it must run before any Step or Notice.
    clock_.start();
    connect(&panel_, &TSetListPanel::EntryChosen, this, &TSetListNavigator::Choose);
    // Adding, removing or reordering entries can change which entry comes next, so the prepared
    // song and the shown next title are refreshed.
    connect(&panel_, &TSetListPanel::ListChanged, this, [this] {
        PrepareNext();
        Q_EMIT NoticeChanged();
    });
    // The entry that plays takes its new key and tempo at once.
    connect(&panel_, &TSetListPanel::EveningChanged, this, [this](int entry) {
        // Only the playing entry is applied live. Other entries get their evening values when
        // SongOpened opens them.
        if (entry != panel_.Current())
            return;
        const TEntryEvening& evening = panel_.List().Entries[static_cast<size_t>(entry)].Evening;
        main_.SetEveningKey(evening.Transpose);
        main_.SetEveningTempo(evening.TempoPercent);
    });
}

TSetListNavigator::~TSetListNavigator()
{
    // Blocks until a running preparation ends, so no thread is left working once the navigator is
    // gone.
    if (preparing_)
        preparing_->wait();
}

bool TSetListNavigator::OpenSetList(const QString& file)
{
    // A Cancel on the save question leaves both the list and the song as they are.
    if (!MaySetListBeReplaced())
        return false;
    TSetList list;
    try {
        list = ReadSetList(file);
    } catch (const EMidiError& error) {
        TMessages::Show(&main_, error.Message());
        return false;
    }
    // The panel gets the list only after a successful read, so a read error leaves the open list
    // untouched.
    panel_.SetList(std::move(list));
    main_.ShowSetListPanel();
    // The open song may be one of the list's; otherwise its first song comes ready to play.
    const int open = main_.Document().Song.MidiFileLoaded ? panel_.EntryOf(main_.Document().Song.MidiFileName) : -1;
    if (open >= 0)
        SongOpened();
    else
        Go(NeighbourEntry(panel_.PlayableEntries(), -1, 1), 1);
    return true;
}

void TSetListNavigator::AskOpenSetList()
{
    const QString file = TFileDialogs::OpenFileName(&main_, tr("Setliste öffnen"),
                                                    main_.DialogFolder(main_.Document().Settings.LastMidiPathSource),
                                                    tr("Setlisten") + QStringLiteral(" (*.m3u8 *.m3u);;") + AllFilesFilter());
    if (!file.isEmpty())
        main_.DateiOeffnen(file);
}

void TSetListNavigator::SaveSetList()
{
    // A list that has never been saved has no file name, so it takes the "save as" path and its
    // dialog.
    if (panel_.List().FileName.isEmpty())
        return SaveSetListAs();
    try {
        panel_.Save();
    } catch (const EMidiError& error) {
        TMessages::Show(&main_, error.Message());
        return;
    }
    // The status message shows only after a save that did not throw.
    main_.statusBar()->showMessage(tr("Gespeichert: %1").arg(panel_.List().FileName), 4000);
}

bool TSetListNavigator::MaySetListBeReplaced()
{
    if (!panel_.Modified())
        return true;
    const QString file = panel_.List().FileName;
    const QString question = tr("Änderungen an der Setliste \"%1\" speichern?")
                                 .arg(file.isEmpty() ? panel_.ListName() : QFileInfo(file).fileName());
    switch (TMessages::AskSaveChanges(&main_, question)) {
    case TSaveChoice::Save:
        SaveSetList();
        // A save that failed, or a save-as dialog that was cancelled, leaves the list modified.
        // That counts as Cancel, so the list is not replaced.
        return !panel_.Modified();
    case TSaveChoice::Discard:
        return true;
    case TSaveChoice::Cancel:
        break;
    }
    return false;
}

void TSetListNavigator::KeepPending(const QString& file)
{
    // The same file is kept once. The panel always gets the whole list so it can mark those rows
    // with " *".
    if (!pending_.contains(file))
        pending_.append(file);
    panel_.SetPendingFiles(pending_);
}

bool TSetListNavigator::MayPendingSongsEnd()
{
    const TRecoveryFolder& folder = main_.RecoveryFolder();
    // Files are answered front first. A file leaves the list only after its answer, so Cancel or a
    // failed write-back returns false with it and all later files still pending. A file without a
    // recovery entry is simply dropped.
    while (!pending_.isEmpty()) {
        const QString file = pending_.front();
        const std::optional<TRecoveryEntry> kept = folder.EntryFor(file);
        if (kept) {
            const QString question = tr("Änderungen an \"%1\" speichern?").arg(QFileInfo(file).fileName());
            switch (TMessages::AskSaveChanges(&main_, question)) {
            case TSaveChoice::Save:
                try {
                    folder.WriteBack(*kept);
                } catch (const EMidiError& error) {
                    TMessages::Show(&main_, error.Message());
                    return false;
                }
                break;
            case TSaveChoice::Discard:
                folder.Discard(*kept);
                break;
            case TSaveChoice::Cancel:
                return false;
            }
        }
        pending_.removeFirst();
        panel_.SetPendingFiles(pending_);
    }
    return true;
}

void TSetListNavigator::SaveSetListAs()
{
    const TSetList& list = panel_.List();
    // With no file yet, the dialog proposes a file named "Setliste.m3u8" in the host's dialog
    // folder. Otherwise it proposes the list's own path.
    const QString start = list.FileName.isEmpty() ? main_.DialogFolder(main_.Document().Settings.LastMidiPathSource) + u'/' + tr("Setliste") + QStringLiteral(".m3u8")
                                                  : list.FileName;
    const QString file = TFileDialogs::SaveFileName(&main_, tr("Setliste speichern unter"), start,
                                                    tr("Setlisten") + QStringLiteral(" (*.m3u8 *.m3u)"), QStringLiteral("m3u8"));
    if (file.isEmpty())
        return;
    try {
        panel_.SaveAs(file);
    } catch (const EMidiError& error) {
        TMessages::Show(&main_, error.Message());
        return;
    }
    main_.statusBar()->showMessage(tr("Gespeichert: %1").arg(file), 4000);
    // The file is remembered as recent only after SaveAs succeeded.
    main_.RememberRecentFile(file);
}

void TSetListNavigator::AddOpenSong()
{
    const TSong& song = main_.Document().Song;
    if (!song.MidiFileLoaded)
        return;
    panel_.AddSongs({song.MidiFileName});
    main_.ShowSetListPanel();
    // When no entry is current yet, the last entry of the list becomes current.
    if (panel_.Current() < 0)
        panel_.SetCurrent(static_cast<int>(panel_.List().Entries.size()) - 1);
}

void TSetListNavigator::PrintSetList()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(panel_.ListName());
    QPrintPreviewDialog preview(&printer, &main_);
    preview.setWindowTitle(tr(" Vorschau"));
    // The HTML is built once. The lambda holds it by reference, which is valid because exec
    // returns before html goes out of scope. Each repaint of the preview lays it out in a fresh
    // QTextDocument.
    const QString html = panel_.PrintableHtml();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&html](QPrinter* target) {
        QTextDocument document;
        document.setHtml(html);
        document.print(target);
    });
    preview.exec();
}

void TSetListNavigator::Step(int direction)
{
    // Example: entry 2 is current, entries 3 and 4 are not playable, entry 5 is. Stepping +1 gives
    // target 5, and the loop below lists entries 3 and 4 with their problems.
    const int target = NeighbourEntry(panel_.PlayableEntries(), panel_.Current(), direction);
    if (target < 0) {
        main_.statusBar()->showMessage(direction > 0 ? tr("Kein weiterer Titel in der Setliste.")
                                                     : tr("Kein vorheriger Titel in der Setliste."),
                                       4000);
        return;
    }
    // A stray press on stage never cuts a song: while it plays, a second press confirms.
    if (!guard_.Press(clock_.elapsed(), target, main_.IsPlaying())) {
        waitingFor_ = (direction > 0 ? tr("Nochmal drücken: nächster Titel %1") : tr("Nochmal drücken: vorheriger Titel %1"))
                          .arg(panel_.TitleOf(target));
        main_.statusBar()->showMessage(waitingFor_, static_cast<int>(TConfirmPress::kWindowMs));
        Q_EMIT NoticeChanged();
        QTimer::singleShot(static_cast<int>(TConfirmPress::kWindowMs) + 50, this, [this] {
            if (!guard_.Waiting(clock_.elapsed())) {
                waitingFor_.clear();
                Q_EMIT NoticeChanged();
            }
        });
        return;
    }
    waitingFor_.clear();
    // Songs that cannot play are passed over, and the musician is told which.
    QStringList passed;
    // The walk goes from the entry beside the current one up to the target, never including the
    // target. It stops at -1 too, so a current of -1 stepping back lists nothing.
    for (int entry = panel_.Current() + direction; entry != target && entry >= 0; entry += direction)
        passed.append(QStringLiteral("%1 (%2)").arg(panel_.TitleOf(entry), panel_.ProblemOf(entry)));
    // Entries found unplayable only while opening are reported by Go itself. This message covers
    // the entries already known to be unplayable.
    if (Go(target, direction) && !passed.isEmpty())
        main_.statusBar()->showMessage(tr("Übersprungen: %1").arg(passed.join(QStringLiteral(", "))), 6000);
    Q_EMIT NoticeChanged();
}

void TSetListNavigator::Choose(int entry)
{
    // A row that is not a top-level item gives -1 and is ignored.
    if (entry < 0)
        return;
    if (!panel_.Playable(entry)) {
        main_.statusBar()->showMessage(QStringLiteral("%1: %2").arg(panel_.TitleOf(entry), panel_.ProblemOf(entry)), 6000);
        return;
    }
    // Direction 1 means that an entry failing to open leads Go on to the playable entries after
    // it.
    Go(entry, 1);
}

bool TSetListNavigator::Go(int entry, int direction)
{
    // On stage (playing, or the stage view open) nothing may ask: changes wait instead.
    const QScopedValueRollback<bool> stepping(stepping_, main_.OnStage());
    QStringList skipped;
    for (; entry >= 0; entry = NeighbourEntry(panel_.PlayableEntries(), entry, direction)) {
        const QString file = panel_.List().Entries[static_cast<size_t>(entry)].FilePath;
        bool opened = false;
        if (pending_.contains(file)) {
            // The changes kept on the way come back with the song.
            opened = main_.OpenKeptChanges(file);
            if (opened) {
                pending_.removeAll(file);
                panel_.SetPendingFiles(pending_);
            }
        } else if (prepared_ && prepared_->FileName == file && prepared_->Result.Loaded) {
            std::shared_ptr<TPreparedSong> ready = std::move(prepared_);
            opened = main_.OpenPreparedSong(std::move(*ready));
        } else {
            // When the musician refuses to give up the open song, no later entry is tried either.
            if (!main_.MaySongBeReplaced())
                return false;
            opened = main_.DateiOeffnen(file, true);
        }
        if (opened)
            break;
        if (main_.Document().Song.MidiFileName != file && main_.Document().Modified())
            return false;  // the musician kept the changed song
        // Not playable after all: noted, and the list goes on past it.
        TSongSummary problem;
        problem.Title = panel_.TitleOf(entry);
        // An existing file that failed to open is called "Keine Midi-Datei". An absent file is
        // called "Die Datei fehlt.".
        problem.Problem = QFileInfo::exists(file) ? tr("Keine Midi-Datei") : tr("Die Datei fehlt.");
        panel_.UpdateSummary(entry, problem);
        skipped.append(problem.Title);
    }
    if (!skipped.isEmpty())
        main_.statusBar()->showMessage(tr("Übersprungen: %1").arg(skipped.join(QStringLiteral(", "))), 6000);
    // True only when a song opened. When NeighbourEntry ran out, entry is -1.
    return entry >= 0;
}

void TSetListNavigator::SongOpened()
{
    const TSong& song = main_.Document().Song;
    // A song that is not in the list, or no loaded song, clears the current mark with -1.
    const int entry = song.MidiFileLoaded ? panel_.EntryOf(song.MidiFileName) : -1;
    panel_.SetCurrent(entry);
    if (entry >= 0) {
        panel_.UpdateSummary(entry, SummarizeOpenSong(song));
        // The entry's key and tempo of the evening, on top of the song's own.
        const TEntryEvening& evening = panel_.List().Entries[static_cast<size_t>(entry)].Evening;
        main_.SetEveningKey(evening.Transpose);
        main_.SetEveningTempo(evening.TempoPercent);
    }
    // A first press waiting for the old song must not confirm a change away from the new one.
    guard_.Reset();
    waitingFor_.clear();
    PrepareNext();
    Q_EMIT NoticeChanged();
}

QString TSetListNavigator::NextTitle() const
{
    // At the end of the list NeighbourEntry gives -1, and TitleOf(-1) is empty.
    return panel_.TitleOf(NeighbourEntry(panel_.PlayableEntries(), panel_.Current(), 1));
}

std::vector<TBandSetEntry> TSetListNavigator::Overview() const
{
    std::vector<TBandSetEntry> overview;
    const int count = static_cast<int>(panel_.List().Entries.size());
    for (int entry = 0; entry < count; ++entry) {
        const TSongSummary* summary = panel_.Summary(entry);
        const bool current = entry == panel_.Current();
        // The playing entry shows the host's live key, which may differ from the stored transpose.
        // Entries not yet summarised get an empty key.
        const int transpose = current ? main_.EveningKey() : panel_.List().Entries[static_cast<size_t>(entry)].Evening.Transpose;
        overview.push_back({panel_.TitleOf(entry), summary ? PlayedKeyName(summary->FoundKey, transpose) : QString(), current});
    }
    return overview;
}

QString TSetListNavigator::Notice() const
{
    // A text whose window has passed is hidden at once, even before Step's timer clears it.
    return guard_.Waiting(clock_.elapsed()) ? waitingFor_ : QString();
}

void TSetListNavigator::PrepareNext()
{
    // Only one thread runs at a time. A request made while one runs is picked up again by
    // TakePreparedSong when it finishes.
    if (panel_.Current() < 0 || preparing_)
        return;
    const int next = NeighbourEntry(panel_.PlayableEntries(), panel_.Current(), 1);
    if (next < 0)
        return;
    const QString file = panel_.List().Entries[static_cast<size_t>(next)].FilePath;
    if (prepared_ && prepared_->FileName == file)
        return;
    prepared_.reset();
    // The settings are copied so that the thread works on its own values, not on the document that
    // the UI may change.
    const TSettings settings = main_.Document().Settings;
    auto result = std::make_shared<TPreparedSong>();
    // The lambda captures only copies and the shared result, and it writes nothing but *result.
    preparing_ = QThread::create([result, file, settings] { *result = PrepareSong(file, settings); });
    // finished is emitted on the worker thread. Because its receiver is this object, the handler
    // runs queued on the UI thread.
    connect(preparing_, &QThread::finished, this, [this, result] {
        preparing_->deleteLater();
        // preparing_ is cleared before TakePreparedSong so that its call to PrepareNext can start
        // a new thread.
        preparing_ = nullptr;
        TakePreparedSong(result);
    });
    preparing_->start(QThread::LowPriority);
}

void TSetListNavigator::TakePreparedSong(std::shared_ptr<TPreparedSong> prepared)
{
    // The result is kept even if it belongs to an entry that is no longer next. PrepareNext then
    // compares its file name and starts a new read for the real next entry.
    prepared_ = std::move(prepared);
    // The list may have moved on meanwhile: the song that is next now is prepared.
    PrepareNext();
}

}  // namespace kantiro::gui
