#pragma once

#include "document/set_list_navigation.h"
#include "stage/band_state.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace kantiro {
struct TPreparedSong;
}

namespace kantiro::gui {

class TSongHost;
class TSetListPanel;

// Plays a set list: opens, saves and prints it, adds the open song, and goes to the next or
// previous song. While a song plays, the next one is opened on a worker beforehand, so the
// change is a swap; a change while playing needs a second press within two seconds.
// Thread safety: UI thread only; the worker hands the prepared song over by a queued call.
class TSetListNavigator : public QObject {
    Q_OBJECT
public:
    TSetListNavigator(TSongHost& main, TSetListPanel& panel);
    ~TSetListNavigator() override;

    // Reads a set list, shows it and opens its first song ready to play. False (with the
    // message shown) when it cannot be read; the open list and song then stay.
    bool OpenSetList(const QString& file);
    void AskOpenSetList();
    void SaveSetList();
    void SaveSetListAs();
    // Before another set list replaces this one or the program ends: a changed list gets the
    // question whether to save it. False when the musician cancels.
    bool MaySetListBeReplaced();
    void AddOpenSong();
    void PrintSetList();
    // "Nächster Titel" (+1) and "Vorheriger Titel" (-1).
    void Step(int direction);
    // A song chosen in the panel (double-click or Enter).
    void Choose(int entry);

    // After any song opened: its entry is marked and the next one is prepared.
    void SongOpened();
    // The title the next press would open, empty at the end of the list.
    QString NextTitle() const;
    // The evening as the band page's set overview lists it: every song with its key as played.
    std::vector<TBandSetEntry> Overview() const;
    // "Nochmal drücken: nächster Titel …" while a first press waits for its second, else empty.
    QString Notice() const;

    // Whether a song change now is one on stage, where no question may come up: the open song's
    // unsaved changes then wait in the recovery folder until its entry is opened again.
    bool Stepping() const { return stepping_; }
    void KeepPending(const QString& file);
    QStringList PendingFiles() const { return pending_; }
    // Before the program ends: each song with waiting changes gets the question whether to
    // save them. False when the musician cancels.
    bool MayPendingSongsEnd();

Q_SIGNALS:
    // The notice or the next title changed (the stage view shows them).
    void NoticeChanged();

private:
    bool Go(int entry, int direction);
    void PrepareNext();
    void TakePreparedSong(std::shared_ptr<TPreparedSong> prepared);

    TSongHost& main_;
    TSetListPanel& panel_;
    TConfirmPress guard_;
    QElapsedTimer clock_;
    QString waitingFor_;                       // the title the first press asked for
    std::shared_ptr<TPreparedSong> prepared_;  // the next song, opened beforehand
    QThread* preparing_ = nullptr;
    bool stepping_ = false;  // a step of the list on stage is opening a song
    QStringList pending_;    // songs whose changes wait in the recovery folder
};

}  // namespace kantiro::gui
