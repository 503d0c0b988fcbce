#pragma once

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kantiro {

// A song whose unsaved changes were kept in case the program ends before they are saved.
struct TRecoveryEntry {
    QString OriginalPath;  // the song's own file, untouched until the user saves
    QDateTime ChangedAt;   // the last change kept
    int Format = 1;        // what saving writes (the format opened or chosen)
    QString SongFile;      // the kept song
    QString RecordFile;    // where the original path and time are noted
    QString Problem;       // why the kept song cannot be opened; empty when it can
    // An audio song: OriginalPath is its audio file, SongFile the text of its sidecar as it
    // was, and Sidecar the file saving writes it to.
    bool Audio = false;
    QString Sidecar;
};

class TDocument;

// The folder of kept songs: $XDG_STATE_HOME/kantiro4/recovery, else
// ~/.local/state/kantiro4/recovery. Each song has a copy and a small record, named after its
// original path. Only these files are ever removed.
// Thread safety: UI thread only.
class TRecoveryFolder {
    Q_DECLARE_TR_FUNCTIONS(TRecoveryFolder)

public:
    explicit TRecoveryFolder(const QString& folder = DefaultFolder());
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }

    // Keeps `bytes` as the song of `originalPath`, through the safe writer (the copy before
    // stays whole until the new one is complete). Throws EMidiError. For an audio file the
    // bytes are the text of its sidecar, which saving writes to `sidecar` (empty: the one
    // beside the audio file).
    void Write(const QString& originalPath, QByteArrayView bytes, int format, const QDateTime& changedAt,
               const QString& sidecar = QString()) const;
    // Keeps the open song of `document` as Save() would write it (a MIDI song's bytes, an
    // audio song's sidecar text with the sidecar it saves to). Throws EMidiError.
    void Keep(const TDocument& document, const QDateTime& changedAt) const;
    // The song was saved, or closed without saving: its copy goes.
    void Remove(const QString& originalPath) const;
    // The kept songs, newest first; one that cannot be read says why.
    std::vector<TRecoveryEntry> Entries() const;
    // Removes the copy and the record of an entry (nothing else).
    void Discard(const TRecoveryEntry& entry) const;

    // The kept song of `originalPath`, when there is one that can be opened.
    std::optional<TRecoveryEntry> EntryFor(const QString& originalPath) const;
    // Saves a kept song: its bytes replace the original (an audio song's: its sidecar) through
    // the safe writer (the file stays whole when that fails), then the copy goes. Throws EMidiError.
    void WriteBack(const TRecoveryEntry& entry) const;

private:
    TRecoveryEntry ReadEntry(const QString& recordFile) const;
    QString PathFor(const QString& originalPath, const char* suffix) const;
    QString folder_;
};

}  // namespace kantiro
