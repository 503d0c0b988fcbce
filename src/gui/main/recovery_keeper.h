#pragma once

// Private to its room.

#include "document/recovery.h"

#include <QObject>

#include <functional>

class QTimer;

namespace kantiro {
class TDocument;
}

namespace kantiro::gui {

// Keeps the open song's unsaved changes in the recovery folder, so that a crash of the
// computer or the program costs nothing: at most once a second after a change, on the UI
// thread (never the player's), through the safe writer.
// Thread safety: UI thread only.
class TRecoveryKeeper : public QObject {
public:
    TRecoveryKeeper(const kantiro::TDocument& document, QObject* parent);

    // The song changed (or was undone back to its saved state): kept soon, or let go.
    void SongChanged();
    // The song of `file` was saved, or closed without saving: its kept copy goes.
    void Forget(const QString& file);
    // Writes a pending change at once (before the program ends normally there is none left).
    // False when the copy could not be written.
    bool KeepNow();
    const TRecoveryFolder& Folder() const { return folder_; }
    // Told when a copy cannot be written (a full disk): the musician should know.
    std::function<void(const QString&)> OnProblem;

private:
    const kantiro::TDocument& document_;
    TRecoveryFolder folder_;
    QTimer* timer_;
};

}  // namespace kantiro::gui
