/*
 * Shows a set list in a dockable tree table and keeps three things in step: list_, the summaries_
 * vector with one slot per entry (null until the song was read), and current_, the playing entry's
 * index. Summarize reads each distinct unread file on a low-priority thread, and queued calls hand
 * the results to TakeSummary on the UI thread, tagged with a generation number. Edits update
 * list_, summaries_ and current_ together, redraw the rows through ShowRow and emit ListChanged.
 * The edits are adding songs, dropping files, deleting with Delete, dragging rows, and changing
 * key or tempo by keys or the context menu. Key and tempo changes also emit EveningChanged with
 * the entry. ShowRow derives each row from the entry, its summary, the pending files and current_.
 */
#include "setlist/set_list_panel.h"

#include "settings/settings.h"
#include "stage/live_chords.h"
#include "song/audio/audio_song.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>

namespace kantiro::gui {

namespace {

// kColumns is the column count, used both for the header and for loops over every column.
enum TColumn { kNumber, kTitle, kLength, kTempo, kKey, kLines, kColumns };

// The tempo as played: the song's own moved by the entry's percent ("114 (95 %)").
QString PlayedTempoText(int tempo, int percent)
{
    // Example: tempo 120 at 95 % gives 114, shown as "114 (95 %)". With 121 the product 114.95
    // rounds to 115.
    if (percent == 100)
        return QString::number(tempo);
    //: a song's tempo as played, and the percentage of its own tempo
    return QCoreApplication::translate("SetListPanel", "%1 (%2 %)").arg(static_cast<int>(std::lround(tempo * percent / 100.0))).arg(percent);
}

// The key as played; the transposition alone for a song whose key is unknown.
QString PlayedKeyText(const TSongSummary& summary, int transpose)
{
    const QString played = PlayedKeyName(summary.FoundKey, transpose);
    // An empty played key name means the song's key is unknown, so only the transposition is
    // captioned.
    return played.isEmpty() ? PlayedKeyCaption(QString(), QString(), transpose) : played;
}
// Each row's item carries its entry index in column 0. After a drag, TakeTableOrder reads these
// back as the old positions. ShowRow rewrites the index so it again equals the row.
constexpr int kEntryRole = Qt::UserRole;  // the entry a row shows, to read a new order back

bool IsSongFile(const QString& file)
{
    // The suffix is lowered, so "Song.MID" and "x.KAR" count as MIDI. Audio files are recognised
    // by IsAudioSongFile.
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("kar") || IsAudioSongFile(file);
}

}  // namespace

TSetListPanel::TSetListPanel(const TSettings& settings, QWidget* parent)
    : QDockWidget(tr("Setliste"), parent), settings_(settings)
{
    setObjectName(QStringLiteral("SetListPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    table_ = new QTreeWidget(body);
    table_->setObjectName(QStringLiteral("SetListTable"));
    table_->setColumnCount(kColumns);
    //: the columns of the set list: number, song title, length, tempo, key, lyric lines
    table_->setHeaderLabels({tr("Nr."), tr("Titel"), tr("Länge"), tr("Tempo"),
                             tr("Tonart"), tr("Zeilen")});
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setAlternatingRowColors(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Moves inside the table are done by the view itself. External file drops are taken on the
    // viewport by eventFilter.
    table_->setDragDropMode(QAbstractItemView::DragDrop);
    table_->setDefaultDropAction(Qt::MoveAction);
    table_->setDragEnabled(true);
    table_->viewport()->setAcceptDrops(true);
    table_->setDropIndicatorShown(true);
    table_->header()->setStretchLastSection(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setTextElideMode(Qt::ElideRight);
    table_->header()->setSectionResizeMode(kTitle, QHeaderView::Stretch);
    for (int column : {kNumber, kLength, kTempo, kKey, kLines})
        table_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The table's filter handles +, −, Ctrl and Delete keys. The viewport's filter handles drags
    // that carry URLs.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &TSetListPanel::ShowEntryMenu);
    total_ = new QLabel(body);
    total_->setObjectName(QStringLiteral("SetListTotal"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(table_, 1);
    layout->addWidget(total_);
    setWidget(body);
    setMinimumWidth(360);
    // A row dragged elsewhere is taken out and put in again: the new order is read once the
    // view is done with it.
    connect(table_->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        // Fill adds items itself with filling_ set, so its insertions are not mistaken for a drag.
        // The zero timer waits until the view has also removed the moved row.
        if (!filling_)
            QTimer::singleShot(0, this, &TSetListPanel::TakeTableOrder);
    });
    connect(table_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // indexOfTopLevelItem gives the entry index, or -1 for an item that is not top-level.
        Q_EMIT EntryChosen(table_->indexOfTopLevelItem(item));
    });
    ShowTotal();
}

TSetListPanel::~TSetListPanel()
{
    // The worker lambda captures this. It is interrupted and awaited so it never runs past the
    // panel. It checks the interruption before each file, so the wait lasts at most one
    // SummarizeSong.
    ++generation_;
    if (worker_) {
        worker_->requestInterruption();
        worker_->wait();
    }
}

void TSetListPanel::SetList(TSetList list)
{
    list_ = std::move(list);
    // Every entry gets an empty slot, so Summarize reads all of the new list's files.
    summaries_.clear();
    summaries_.resize(list_.Entries.size());
    current_ = -1;
    Fill();
    ShowTitle();
    Summarize();
    Q_EMIT ListChanged();
}

void TSetListPanel::Save()
{
    // An exception from saving propagates to the caller, and ShowTitle is then skipped, so the '*'
    // stays.
    list_.Save();
    ShowTitle();
}

void TSetListPanel::SaveAs(const QString& file)
{
    list_.SaveAs(file);
    ShowTitle();
}

void TSetListPanel::ShowTitle()
{
    const QString name = list_.FileName.isEmpty() ? tr("Setliste") : tr("Setliste – %1").arg(ListName());
    // A '*' after the title marks unsaved changes.
    setWindowTitle(list_.Modified() ? name + u'*' : name);
}

void TSetListPanel::SetPendingFiles(const QStringList& files)
{
    pendingFiles_ = files;
    // Every row is redrawn, because ShowRow adds " *" to the titles of pending files.
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        ShowRow(row);
}

void TSetListPanel::AddSongs(const QStringList& files, int before)
{
    // A negative or too-large position appends at the end.
    int at = before < 0 || before > static_cast<int>(list_.Entries.size()) ? static_cast<int>(list_.Entries.size()) : before;
    for (const QString& file : files) {
        list_.Add(file, at);
        summaries_.insert(summaries_.begin() + at, nullptr);
        // current_ follows its entry when songs go in before or at it. Example: 5 entries, current
        // 3, two songs added at 1: 3 becomes 4, then 5.
        if (current_ >= at)
            ++current_;
        ++at;
    }
    ShowTitle();
    Fill();
    Summarize();
    Q_EMIT ListChanged();
}

void TSetListPanel::SetCurrent(int entry)
{
    // An out-of-range entry clears the mark. All rows are redrawn because only the current row is
    // bold.
    current_ = entry >= 0 && entry < static_cast<int>(list_.Entries.size()) ? entry : -1;
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        ShowRow(row);
    if (current_ >= 0)
        table_->setCurrentItem(table_->topLevelItem(current_));
}

int TSetListPanel::EntryOf(const QString& file) const
{
    // The argument is made absolute and compared as an exact string with the stored paths. The
    // first match wins.
    const QString wanted = QFileInfo(file).absoluteFilePath();
    for (size_t i = 0; i < list_.Entries.size(); ++i)
        if (list_.Entries[i].FilePath == wanted)
            return static_cast<int>(i);
    return -1;
}

bool TSetListPanel::Playable(int entry) const
{
    const TSongSummary* summary = Summary(entry);
    // An entry whose summary is not yet read counts as playable. Only a read summary with Found
    // false excludes it.
    return entry >= 0 && entry < static_cast<int>(list_.Entries.size()) && (!summary || summary->Found);
}

std::vector<bool> TSetListPanel::PlayableEntries() const
{
    std::vector<bool> playable;
    // The vector is indexed like the entries, the form NeighbourEntry takes.
    for (size_t i = 0; i < list_.Entries.size(); ++i)
        playable.push_back(Playable(static_cast<int>(i)));
    return playable;
}

const TSongSummary* TSetListPanel::Summary(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(summaries_.size()) ? summaries_[static_cast<size_t>(entry)].get() : nullptr;
}

QString TSetListPanel::TitleOf(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(list_.Entries.size()))
        return {};
    return EntryTitle(list_.Entries[static_cast<size_t>(entry)]);
}

QString TSetListPanel::ProblemOf(int entry) const
{
    const TSongSummary* summary = Summary(entry);
    return summary ? summary->Problem : QString();
}

void TSetListPanel::UpdateSummary(int entry, const TSongSummary& summary)
{
    if (entry < 0 || entry >= static_cast<int>(summaries_.size()))
        return;
    // The slot is replaced with a copy, even if it already held a summary.
    summaries_[static_cast<size_t>(entry)] = std::make_unique<TSongSummary>(summary);
    ShowRow(entry);
    ShowTotal();
}

int64_t TSetListPanel::TotalMs() const
{
    int64_t total = 0;
    // Every slot that holds a summary adds its LengthMs. Unread entries add nothing.
    for (const auto& summary : summaries_)
        if (summary)
            total += summary->LengthMs;
    return total;
}

void TSetListPanel::Fill()
{
    // filling_ stays true until Fill returns, so the rowsInserted handler ignores these
    // insertions.
    const QScopedValueRollback<bool> filling(filling_, true);
    table_->clear();
    for (size_t i = 0; i < list_.Entries.size(); ++i) {
        auto* item = new QTreeWidgetItem(table_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        item->setData(0, kEntryRole, static_cast<int>(i));
        ShowRow(static_cast<int>(i));
    }
    ShowTotal();
}

void TSetListPanel::ShowRow(int row)
{
    QTreeWidgetItem* item = table_->topLevelItem(row);
    if (!item)
        return;
    // The row is the entry's index, since rows and entries share one order after every Fill or
    // reorder.
    item->setData(0, kEntryRole, row);
    const TSongSummary* summary = Summary(row);
    item->setText(kNumber, QString::number(row + 1));
    const bool pending = pendingFiles_.contains(list_.Entries[static_cast<size_t>(row)].FilePath);
    item->setText(kTitle, pending ? TitleOf(row) + QStringLiteral(" *") : TitleOf(row));
    // Length, tempo, key and lines stay blank until a summary with Found true exists.
    item->setText(kLength, summary && summary->Found ? LengthText(summary->LengthMs) : QString());
    const TEntryEvening& evening = list_.Entries[static_cast<size_t>(row)].Evening;
    item->setText(kTempo, summary && summary->Found ? PlayedTempoText(summary->Tempo, evening.TempoPercent) : QString());
    item->setText(kKey, summary && summary->Found ? PlayedKeyText(*summary, evening.Transpose) : QString());
    item->setText(kLines, summary && summary->Found ? QString::number(summary->LyricLines) : QString());
    for (int column : {kNumber, kLength, kTempo, kLines})
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // A song read and not found is greyed out and shows its problem in the tooltip. Italics mark
    // either that or a problem of the entry's evening. The current row is bold.
    const bool missing = summary && !summary->Found;
    const QString file = list_.Entries[static_cast<size_t>(row)].FilePath;
    for (int column = 0; column < kColumns; ++column) {
        item->setForeground(column, missing ? palette().brush(QPalette::Disabled, QPalette::Text) : palette().brush(QPalette::Text));
        QString tip = missing ? QStringLiteral("%1\n%2").arg(summary->Problem, file) : file;
        if (!evening.Problem.isEmpty())
            tip += u'\n' + evening.Problem;
        item->setToolTip(column, tip);
        QFont font = item->font(column);
        font.setBold(row == current_);
        font.setItalic(missing || !evening.Problem.isEmpty());
        item->setFont(column, font);
    }
}

void TSetListPanel::ShowTotal()
{
    // LengthText gets an int32_t, so the sum is clamped to INT32_MAX before narrowing.
    const auto total = static_cast<int32_t>(std::min<int64_t>(TotalMs(), INT32_MAX));
    const int count = static_cast<int>(list_.Entries.size());
    total_->setText(count == 0 ? tr("Keine Titel – Lieder hierher ziehen oder über „Bühne“ hinzufügen.")
                               : tr("%n Titel, Gesamtlänge %1", nullptr, count).arg(LengthText(total)));
}

void TSetListPanel::Summarize()
{
    // The songs not yet looked at, by file; the worker reads them one by one.
    QStringList files;
    // Only empty slots are collected, each file once even if it appears in several entries.
    for (size_t i = 0; i < list_.Entries.size(); ++i)
        if (!summaries_[i] && !files.contains(list_.Entries[i].FilePath))
            files.append(list_.Entries[i].FilePath);
    if (files.isEmpty())
        return;
    // The new generation marks which run's results may emit ListChanged.
    const quint64 generation = ++generation_;
    if (worker_)
        worker_->requestInterruption();
    const TSettings settings = settings_;
    QThread* thread = QThread::create([this, files, settings, generation] {
        for (const QString& file : files) {
            // The check comes before each file, so an interrupted worker still finishes the song
            // it is reading.
            if (QThread::currentThread()->isInterruptionRequested())
                return;
            const TSongSummary summary = SummarizeSong(file, settings);
            QMetaObject::invokeMethod(this, [this, generation, file, summary] { TakeSummary(generation, file, summary); },
                                      Qt::QueuedConnection);
        }
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // worker_ is cleared only if it still points to this thread, since a newer run may have
    // replaced it.
    connect(thread, &QThread::finished, this, [this, thread] {
        if (worker_ == thread)
            worker_ = nullptr;
    });
    worker_ = thread;
    thread->start(QThread::LowPriority);
}

void TSetListPanel::TakeSummary(quint64 generation, const QString& file, const TSongSummary& summary)
{
    for (size_t i = 0; i < list_.Entries.size(); ++i) {
        // One file can fill several entries. Slots that already hold a summary are kept, so late
        // results of an older run only fill gaps.
        if (list_.Entries[i].FilePath != file || summaries_[i])
            continue;
        summaries_[i] = std::make_unique<TSongSummary>(summary);
        // The list file remembers the length for the players that read #EXTINF; the title
        // stays the list's own.
        if (summary.Found)
            list_.Entries[i].Seconds = summary.LengthMs / 1000;
        ShowRow(static_cast<int>(i));
    }
    ShowTotal();
    // Only the newest run announces the change.
    if (generation == generation_)
        Q_EMIT ListChanged();
}

void TSetListPanel::TakeTableOrder()
{
    std::vector<int> order;
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        order.push_back(table_->topLevelItem(row)->data(0, kEntryRole).toInt());
    // A count that differs from the entries means the model is not in a usable state, so the table
    // is rebuilt from list_.
    if (order.size() != list_.Entries.size())
        return Fill();
    TSetList reordered = list_;
    std::vector<std::unique_ptr<TSongSummary>> summaries(order.size());
    int current = -1;
    // Example: dragging the third row to the top gives order {2,0,1}. Entry 2 moves to row 0, its
    // summary goes with it, and a current_ of 2 becomes 0.
    for (size_t row = 0; row < order.size(); ++row) {
        const auto from = static_cast<size_t>(order[row]);
        reordered.Entries[row] = list_.Entries[from];
        summaries[row] = std::move(summaries_[from]);
        if (static_cast<int>(from) == current_)
            current = static_cast<int>(row);
    }
    list_ = std::move(reordered);
    summaries_ = std::move(summaries);
    current_ = current;
    // A reorder alone changes the file's order, so the list counts as modified.
    list_.MarkChanged();
    ShowTitle();
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        ShowRow(row);
    Q_EMIT ListChanged();
}

void TSetListPanel::MoveEntryKey(int entry, int semitones)
{
    if (entry < 0 || entry >= static_cast<int>(list_.Entries.size()))
        return;
    const int before = list_.Entries[static_cast<size_t>(entry)].Evening.Transpose;
    list_.SetTranspose(entry, before + semitones);
    // When the list keeps the old value, nothing is redrawn or emitted.
    if (list_.Entries[static_cast<size_t>(entry)].Evening.Transpose == before)
        return;
    ShowTitle();
    ShowRow(entry);
    Q_EMIT ListChanged();
    Q_EMIT EveningChanged(entry);
}

void TSetListPanel::MoveEntryTempo(int entry, int percent)
{
    if (entry < 0 || entry >= static_cast<int>(list_.Entries.size()))
        return;
    const int before = list_.Entries[static_cast<size_t>(entry)].Evening.TempoPercent;
    list_.SetTempoPercent(entry, before + percent);
    // As with the key: an unchanged percent redraws and emits nothing.
    if (list_.Entries[static_cast<size_t>(entry)].Evening.TempoPercent == before)
        return;
    ShowTitle();
    ShowRow(entry);
    Q_EMIT ListChanged();
    Q_EMIT EveningChanged(entry);
}

void TSetListPanel::ShowEntryMenu(const QPoint& at)
{
    QTreeWidgetItem* item = table_->itemAt(at);
    if (!item)
        return;
    const int entry = table_->indexOfTopLevelItem(item);
    // The evening is copied into the lambdas as it is when the menu opens. "Originaltonart" moves
    // by -Transpose back to 0, and "Originaltempo" moves by 100 minus the percent back to 100.
    const TEntryEvening& evening = list_.Entries[static_cast<size_t>(entry)].Evening;
    QMenu menu(this);
    menu.addAction(tr("Tonart höher  (+)"), this, [this, entry] { MoveEntryKey(entry, 1); });
    menu.addAction(tr("Tonart tiefer  (−)"), this, [this, entry] { MoveEntryKey(entry, -1); });
    menu.addAction(tr("Originaltonart"), this, [this, entry, evening] { MoveEntryKey(entry, -evening.Transpose); })
        ->setEnabled(evening.Transpose != 0);
    menu.addSeparator();
    menu.addAction(tr("Schneller  (Strg +)"), this, [this, entry] { MoveEntryTempo(entry, 5); });
    menu.addAction(tr("Langsamer  (Strg −)"), this, [this, entry] { MoveEntryTempo(entry, -5); });
    menu.addAction(tr("Originaltempo"), this, [this, entry, evening] { MoveEntryTempo(entry, 100 - evening.TempoPercent); })
        ->setEnabled(evening.TempoPercent != 100);
    menu.exec(table_->viewport()->mapToGlobal(at));
}

bool TSetListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        // Plus gives +1 and Minus gives -1. With Ctrl the tempo moves by 5 %, without it the key
        // moves by one semitone.
        const int step = press->key() == Qt::Key_Plus ? 1 : press->key() == Qt::Key_Minus ? -1 : 0;
        const int row = table_->indexOfTopLevelItem(table_->currentItem());
        if (step != 0 && row >= 0) {
            if (press->modifiers() & Qt::ControlModifier)
                MoveEntryTempo(row, 5 * step);
            else
                MoveEntryKey(row, step);
            return true;
        }
    }
    // Delete is swallowed even when no row is current, so it never reaches the tree.
    if (watched == table_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = table_->indexOfTopLevelItem(table_->currentItem());
        if (row >= 0) {
            // Only the list changes; the song's file stays where it is.
            list_.Remove(row);
            summaries_.erase(summaries_.begin() + row);
            // current_ is cleared if its entry went away, or moves down by one if the entry was
            // after the removed one.
            if (current_ == row)
                current_ = -1;
            else if (current_ > row)
                --current_;
            ShowTitle();
            Fill();
            // After Fill, SetCurrent restores the bold row and the selection.
            SetCurrent(current_);
            Q_EMIT ListChanged();
        }
        return true;
    }
    if (watched != table_->viewport())
        return QDockWidget::eventFilter(watched, event);
    // Drags carrying URLs are accepted here. Everything else goes to the tree's own handling.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            QStringList songs;
            // Only song files are kept, and other URLs are skipped without a message. With none
            // left, AddSongs still redraws and emits ListChanged.
            for (const QUrl& url : drop->mimeData()->urls())
                if (IsSongFile(url.toLocalFile()))
                    songs.append(url.toLocalFile());
            QTreeWidgetItem* at = table_->itemAt(drop->position().toPoint());
            // Files dropped on a row go in before it. Files dropped on empty space are appended.
            AddSongs(songs, at ? table_->indexOfTopLevelItem(at) : -1);
            drop->acceptProposedAction();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

QString TSetListPanel::PrintableHtml() const
{
    QString rows;
    for (size_t i = 0; i < list_.Entries.size(); ++i) {
        const TSongSummary* summary = Summary(static_cast<int>(i));
        const bool found = summary && summary->Found;
        // Titles, problems and keys are HTML-escaped. Unread songs show only number and title, and
        // songs not found add their problem in italics.
        rows += QStringLiteral("<tr><td align=right>%1</td><td>%2</td><td align=right>%3</td><td align=right>%4</td><td>%5</td></tr>")
                    .arg(i + 1)
                    .arg(TitleOf(static_cast<int>(i)).toHtmlEscaped() +
                         (summary && !found ? QStringLiteral(" <i>(%1)</i>").arg(summary->Problem.toHtmlEscaped()) : QString()))
                    .arg(found ? LengthText(summary->LengthMs) : QString())
                    .arg(found ? PlayedTempoText(summary->Tempo, list_.Entries[i].Evening.TempoPercent) : QString())
                    .arg(found ? PlayedKeyText(*summary, list_.Entries[i].Evening.Transpose).toHtmlEscaped() : QString());
    }
    const QString name = ListName();
    const QString head = QStringLiteral("<tr><th align=right>%1</th><th align=left>%2</th><th align=right>%3</th>"
                                        "<th align=right>%4</th><th align=left>%5</th></tr>")
                             .arg(tr("Nr."), tr("Titel"), tr("Länge"), tr("Tempo"), tr("Tonart"));
    // The total is clamped to INT32_MAX for LengthText, as in ShowTotal.
    const QString total = tr("Gesamtlänge: %1").arg(LengthText(static_cast<int32_t>(std::min<int64_t>(TotalMs(), INT32_MAX))));
    return QStringLiteral("<h2>%1</h2><table width=100% cellspacing=0 cellpadding=4>%2%3</table><p><b>%4</b></p>")
        .arg(name.toHtmlEscaped(), head, rows, total.toHtmlEscaped());
}

}  // namespace kantiro::gui
