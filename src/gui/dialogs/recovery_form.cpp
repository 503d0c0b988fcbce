/*
 * Lists the entries of a recovery folder and lets the user open one, discard its kept copy, or
 * leave them all. Fill copies the folder's entries into entries_ and rebuilds the list, so row i
 * always matches entries_[i]. Chosen maps the current row back to that entry, and ShowButtons
 * enables the buttons from it. The dialog holds the folder by reference and must not outlive it,
 * and a pointer from Chosen stays valid only until the next Fill.
 */
#include "dialogs/recovery_form.h"

#include "dialogs/dialog_parts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kantiro::gui {

TRecoveryForm::TRecoveryForm(const TRecoveryFolder& folder, QWidget* parent) : QDialog(parent), folder_(folder)
{
    setObjectName(QStringLiteral("TRecoveryForm"));
    //: Wiederherstellung = recovery of unsaved changes after a crash
    setWindowTitle(tr("Wiederherstellen"));
    auto* intro = Named(new QLabel(tr("Diese Lieder hatten beim letzten Ende des Programms ungespeicherte Änderungen. "
                                      "Die Originaldateien sind unverändert."),
                                   this),
                        "L_Recovery");
    intro->setWordWrap(true);
    List = Named(new QListWidget(this), "RecoveryList");
    Btn_Open = Named(new QPushButton(tr("Öffnen"), this), "Btn_Open");
    Btn_Discard = Named(new QPushButton(tr("Verwerfen"), this), "Btn_Discard");
    Btn_Later = Named(new QPushButton(tr("Später"), this), "Btn_Later");
    // Open is the default button, so Enter opens the selected song.
    Btn_Open->setDefault(true);
    Btn_Discard->setAutoDefault(false);
    Btn_Later->setAutoDefault(false);
    connect(Btn_Open, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Later, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Discard, &QPushButton::clicked, this, &TRecoveryForm::Discard);
    connect(List, &QListWidget::currentRowChanged, this, &TRecoveryForm::ShowButtons);
    // Activating a row (double-click or Enter) accepts only when the entry can be opened, so
    // unreadable entries never close the dialog as accepted.
    connect(List, &QListWidget::itemActivated, this, [this] {
        if (Btn_Open->isEnabled())
            accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Discard);
    buttons->addStretch();
    buttons->addWidget(Btn_Open);
    buttons->addWidget(Btn_Later);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(List, 1);
    layout->addLayout(buttons);
    setMinimumSize(520, 260);
    // Filled at construction, so the caller can ask Empty() before showing the dialog.
    Fill();
}

void TRecoveryForm::Fill()
{
    // The copy is taken fresh from the folder on every fill, so entries removed by Discard drop
    // out.
    entries_ = folder_.Entries();
    List->clear();
    // Digits only: the format alone differs between the languages.
    const QLocale german(QLocale::German, QLocale::Germany);
    //: date and time of the last change (QDateTime format)
    const QString format = tr("dd.MM.yyyy HH:mm");
    for (const TRecoveryEntry& entry : entries_) {
        // When no original path is known, the kept file's own name is shown instead.
        const QString name = entry.OriginalPath.isEmpty() ? QFileInfo(entry.SongFile).fileName() : entry.OriginalPath;
        const QString when = german.toString(entry.ChangedAt, format);
        // An entry with a problem shows the problem text in place of the change time.
        auto* item = new QListWidgetItem(entry.Problem.isEmpty() ? tr("%1 – geändert %2").arg(name, when)
                                                                 : tr("%1 – nicht lesbar: %2").arg(name, entry.Problem),
                                         List);
        // The tooltip shows the path of the kept file, not the original's.
        item->setToolTip(entry.SongFile);
    }
    // With no entries, no row is chosen. ShowButtons is called directly because setting -1 on an
    // already empty list changes no row and emits nothing.
    List->setCurrentRow(entries_.empty() ? -1 : 0);
    ShowButtons();
}

void TRecoveryForm::ShowButtons()
{
    const TRecoveryEntry* entry = Chosen();
    // Open needs a readable entry; Discard also works for unreadable ones.
    Btn_Open->setEnabled(entry && entry->Problem.isEmpty());
    Btn_Discard->setEnabled(entry != nullptr);
}

const TRecoveryEntry* TRecoveryForm::Chosen() const
{
    const int row = List->currentRow();
    // A row of -1 or past the end of entries_ yields null, so the buttons and callers can test for
    // no choice.
    return row >= 0 && row < static_cast<int>(entries_.size()) ? &entries_[static_cast<size_t>(row)] : nullptr;
}

void TRecoveryForm::Discard()
{
    if (const TRecoveryEntry* entry = Chosen())
        folder_.Discard(*entry);
    // The list is rebuilt from the folder, and the selection goes back to the first row.
    Fill();
    // Once nothing is left, the dialog closes as "Später" would, and the caller finds Empty()
    // true.
    if (entries_.empty())
        reject();
}

}  // namespace kantiro::gui
