/*
 * Keeps copies of unsaved songs in one folder and brings them back. Each original path is hashed
 * to a fixed name prefix with two files: the kept song (.mid bytes for a MIDI song, .lrc text for
 * an audio song) and a .json record holding the original path, change time, format and, for audio,
 * the sidecar. Write and Keep create them; Entries and EntryFor go through ReadEntry, which also
 * tries the copy and fills Problem when it cannot be opened. WriteBack copies the kept bytes onto
 * the original or its sidecar and only then calls Discard, which deletes just the pair inside the
 * folder.
 */
#include "document/recovery.h"

#include "common/regular_file.h"
#include "document/audio_song_open.h"
#include "document/document.h"
#include "lyrics/formats/lrc_sidecar.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/plain_text_reader.h"
#include "settings/settings.h"
#include "song/audio/audio_file.h"
#include "song/audio/audio_song.h"
#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/song.h"
#include "song/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kantiro {

namespace {

// Whether `path` lies in `folder` itself (a record cannot point elsewhere to be deleted).
bool InFolder(const QString& path, const QString& folder)
{
    // Only the directory is compared, so a file in a subfolder of `folder` does not count.
    return QFileInfo(path).absolutePath() == QDir(folder).absolutePath();
}

}  // namespace

TRecoveryFolder::TRecoveryFolder(const QString& folder) : folder_(folder)
{
}

QString TRecoveryFolder::DefaultFolder()
{
    // A relative or empty XDG_STATE_HOME is ignored in favour of ~/.local/state.
    QString state = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kantiro4/recovery");
}

QString TRecoveryFolder::PathFor(const QString& originalPath, const char* suffix) const
{
    // The same absolute path always yields the same names: the first 20 hex digits of its SHA-1
    // plus the suffix, so a second Write for a song overwrites its earlier copy and record.
    const QByteArray hash = QCryptographicHash::hash(QFileInfo(originalPath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
    return QDir(folder_).filePath(QString::fromLatin1(hash.toHex().left(20)) + QString::fromLatin1(suffix));
}

void TRecoveryFolder::Write(const QString& originalPath, QByteArrayView bytes, int format, const QDateTime& changedAt,
                            const QString& sidecar) const
{
    if (!QDir().mkpath(folder_))
        throw EMidiError(tr("Der Ordner \"%1\" für die Wiederherstellung kann nicht angelegt werden.").arg(folder_));
    // Only the owner may read, write or enter the folder.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const bool audio = IsAudioSongFile(originalPath);
    // The copy is written before its record.
    SaveWholeFile(PathFor(originalPath, audio ? ".lrc" : ".mid"), bytes);
    QJsonObject record{{"Original", QFileInfo(originalPath).absoluteFilePath()},
                       {"Changed", changedAt.toString(Qt::ISODateWithMs)},
                       {"Format", format}};
    if (audio)
        record.insert(QStringLiteral("Sidecar"),
                      QFileInfo(sidecar.isEmpty() ? SidecarFileOf(originalPath) : sidecar).absoluteFilePath());
    SaveWholeFile(PathFor(originalPath, ".json"), QJsonDocument(record).toJson());
}

void TRecoveryFolder::Keep(const TDocument& document, const QDateTime& changedAt) const
{
    const std::string bytes = document.Encoded(document.SaveFormat);
    Write(document.Song.MidiFileName, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), document.SaveFormat,
          changedAt, document.Song.Audio ? document.Song.Audio->SidecarFile : QString());
}

void TRecoveryFolder::Remove(const QString& originalPath) const
{
    for (const char* suffix : {".mid", ".lrc", ".json"})
        QFile::remove(PathFor(originalPath, suffix));
}

TRecoveryEntry TRecoveryFolder::ReadEntry(const QString& recordFile) const
{
    const QFileInfo file(recordFile);
    TRecoveryEntry entry;
    entry.RecordFile = file.absoluteFilePath();
    // A record over 64 KiB or one that cannot be read gives an empty object, which leaves
    // OriginalPath empty and sets Problem below.
    const TFileRead record = ReadRegularFile(entry.RecordFile, 64 * 1024);
    const QJsonObject json = record.Failure == TReadFailure::None ? QJsonDocument::fromJson(record.Bytes).object() : QJsonObject();
    entry.Sidecar = json.value(QStringLiteral("Sidecar")).toString();
    // Whether the entry is audio depends only on whether the record names a sidecar.
    entry.Audio = !entry.Sidecar.isEmpty();
    // The kept song's name comes from the record file's base name, so a record and its copy always
    // pair up inside the folder.
    entry.SongFile = QDir(folder_).filePath(file.completeBaseName() + QString::fromLatin1(entry.Audio ? ".lrc" : ".mid"));
    entry.OriginalPath = json.value(QStringLiteral("Original")).toString();
    entry.ChangedAt = QDateTime::fromString(json.value(QStringLiteral("Changed")).toString(), Qt::ISODateWithMs);
    // A missing Format reads as 1, and any nonzero value becomes 1.
    entry.Format = json.value(QStringLiteral("Format")).toInt(1) == 0 ? 0 : 1;
    // An unreadable time falls back to the record file's modification time, so sorting still has a
    // date.
    if (!entry.ChangedAt.isValid())
        entry.ChangedAt = file.lastModified();
    if (entry.OriginalPath.isEmpty()) {
        entry.Problem = tr("Die Angaben zur Wiederherstellung sind unlesbar.");
    } else if (entry.Audio) {
        // The lines come back with the music: both must be there.
        const TFileRead kept = ReadRegularFile(entry.SongFile, static_cast<int64_t>(kMaxDocumentBytes));
        if (kept.Failure != TReadFailure::None)
            entry.Problem = kept.Reason;
        else if (ParseSidecar(ReadPlainText(kept.Bytes)).TooLong)
            entry.Problem = tr("Die gesicherten Zeilen sind zu viele.");
        else
            try {
                // The audio file is opened only to see whether it throws.
                const TAudioFile music(entry.OriginalPath);
            } catch (const EMidiError& error) {
                entry.Problem = error.Message();
            }
    } else {
        // The copy is decoded with default settings only to test it; the song is dropped.
        TSong song;
        try {
            DecodeMidiFile(song, entry.SongFile, TSettings());
        } catch (const EMidiError& error) {
            entry.Problem = error.Message();
        }
    }
    return entry;
}

std::vector<TRecoveryEntry> TRecoveryFolder::Entries() const
{
    std::vector<TRecoveryEntry> entries;
    for (const QFileInfo& file : QDir(folder_).entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        entries.push_back(ReadEntry(file.absoluteFilePath()));
    // Newest change first.
    std::sort(entries.begin(), entries.end(), [](const TRecoveryEntry& a, const TRecoveryEntry& b) { return a.ChangedAt > b.ChangedAt; });
    return entries;
}

std::optional<TRecoveryEntry> TRecoveryFolder::EntryFor(const QString& originalPath) const
{
    const QString record = PathFor(originalPath, ".json");
    if (!QFileInfo::exists(record))
        return std::nullopt;
    TRecoveryEntry entry = ReadEntry(record);
    // Two paths with the same hash prefix are as good as impossible; a record for another
    // song is never taken for this one all the same.
    if (!entry.Problem.isEmpty() || QFileInfo(entry.OriginalPath).absoluteFilePath() != QFileInfo(originalPath).absoluteFilePath())
        return std::nullopt;
    return entry;
}

void TRecoveryFolder::WriteBack(const TRecoveryEntry& entry) const
{
    // Audio copies are text and share the document size cap; MIDI copies use the song file cap.
    const TFileRead kept = ReadRegularFile(entry.SongFile, entry.Audio ? static_cast<int64_t>(kMaxDocumentBytes) : kMaxSongFileBytes);
    if (kept.Failure != TReadFailure::None)
        throw EMidiError(tr("Die Sicherungskopie von \"%1\" lässt sich nicht lesen: %2").arg(entry.OriginalPath, kept.Reason));
    // An audio file is never written: its lines go to its sidecar.
    if (entry.Audio && (entry.Sidecar.isEmpty() || IsAudioSongFile(entry.Sidecar)))
        throw EMidiError(tr("Die Sicherungskopie von \"%1\" nennt keine LRC-Datei.").arg(entry.OriginalPath));
    // If saving throws, Discard is not reached and the copy and record stay for another try.
    SaveWholeFile(entry.Audio ? entry.Sidecar : entry.OriginalPath, kept.Bytes);
    Discard(entry);
}

void TRecoveryFolder::Discard(const TRecoveryEntry& entry) const
{
    // Record and song paths outside the folder are left alone, as are empty ones.
    for (const QString& file : {entry.SongFile, entry.RecordFile})
        if (!file.isEmpty() && InFolder(file, folder_))
            QFile::remove(file);
}

}  // namespace kantiro
