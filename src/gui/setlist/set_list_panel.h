#pragma once

#include "document/set_list.h"
#include "document/song_summary.h"

#include <QDockWidget>

#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class QThread;

namespace kantiro {
struct TSettings;
}

namespace kantiro::gui {

// The dockable panel "Setliste": the songs of the evening with number, title, length, tempo,
// key and lyric lines, the total length under them. Drag reorders, Entf removes, songs dropped
// on it are added, a double-click or Enter chooses one. Songs that cannot be played are shown
// greyed with the reason. The summaries are read on a worker so a long list never blocks.
// Thread safety: UI thread only; the worker hands its summaries over by queued calls.
class TSetListPanel : public QDockWidget {
    Q_OBJECT
public:
    TSetListPanel(const kantiro::TSettings& settings, QWidget* parent);
    ~TSetListPanel() override;

    const TSetList& List() const { return list_; }
    // Shows a list read from a file (or a new one); the summaries follow.
    void SetList(TSetList list);
    void AddSongs(const QStringList& files, int before = -1);
    // The entry of the song that is open, -1 when it is none of the list's; it is marked.
    void SetCurrent(int entry);
    int Current() const { return current_; }
    // The entry of a file, -1 when the list does not hold it.
    int EntryOf(const QString& file) const;

    // What the summaries know so far: songs not yet looked at count as playable.
    bool Playable(int entry) const;
    std::vector<bool> PlayableEntries() const;
    QString TitleOf(int entry) const;
    QString ProblemOf(int entry) const;
    const TSongSummary* Summary(int entry) const;
    // The summary of the open song, as it is now (after a tempo change or a transposition).
    void UpdateSummary(int entry, const TSongSummary& summary);
    int64_t TotalMs() const;
    // The lines "Setliste drucken" prints: number, title, length, tempo, key, and the total.
    QString PrintableHtml() const;
    // Whether the list changed since it was read or saved (the title then ends with "*").
    bool Modified() const { return list_.Modified(); }
    // "Setliste speichern" and "Speichern unter": the list's own file, or `file` from now on.
    // Throw EMidiError.
    void Save();
    void SaveAs(const QString& file);
    QString ListName() const { return list_.Name(); }
    // Songs whose unsaved changes wait until they are opened again: their rows end with "*".
    void SetPendingFiles(const QStringList& files);
    // The entry's key and tempo of the evening (+/− and Strg with +/− on the selected entry,
    // or its context menu): the list changes, the song file does not.
    void MoveEntryKey(int entry, int semitones);
    void MoveEntryTempo(int entry, int percent);

Q_SIGNALS:
    void EntryChosen(int entry);
    void ListChanged();
    void EveningChanged(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ShowRow(int row);
    void ShowTotal();
    void ShowTitle();
    void Summarize();
    void TakeSummary(quint64 generation, const QString& file, const TSongSummary& summary);
    void TakeTableOrder();
    void ShowEntryMenu(const QPoint& at);

    const kantiro::TSettings& settings_;
    TSetList list_;
    std::vector<std::unique_ptr<TSongSummary>> summaries_;  // null until read
    int current_ = -1;
    QStringList pendingFiles_;
    bool filling_ = false;    // rows inserted by Fill are no move of the user's
    quint64 generation_ = 0;  // a new list makes the worker's older answers void
    QThread* worker_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace kantiro::gui
