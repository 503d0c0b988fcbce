/*
 * Keeps analysis results for audio files on disk as small JSON files under AnalysisCacheFolder(),
 * one per file and kind. AudioFileKeyOf reads a file's canonical path, size and nanosecond
 * modification time. EntryPath turns the path and kind into the entry's file name. StoreAnalysis
 * writes the key beside the result. LoadAnalysis gives the result back only when every part of the
 * stored key and the version match the caller's.
 */
#include "song/audio/analysis_cache.h"

#include "song/midi_error.h"
#include "song/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>

namespace kantiro {

namespace {

// An entry is a few hundred bytes; anything much larger is not ours.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// Only the path is hashed, so a changed file keeps the same entry name and its next store replaces
// the old entry; e.g. kind "beats" gives <folder>/<40 hex digits>.beats.json.
QString EntryPath(const QString& kind, const TAudioFileKey& key)
{
    const QByteArray hash = QCryptographicHash::hash(key.Path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return AnalysisCacheFolder() + QLatin1Char('/') + QString::fromLatin1(hash) + QLatin1Char('.') + kind +
           QStringLiteral(".json");
}

}  // namespace

std::optional<TAudioFileKey> AudioFileKeyOf(const QString& fileName)
{
    // canonicalFilePath() is empty when the file does not exist, so a missing file has no key.
    const QString path = QFileInfo(fileName).canonicalFilePath();
    if (path.isEmpty())
        return std::nullopt;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are joined into one count, e.g. 2 s and 5 ns give 2000000005.
    return TAudioFileKey{path, info.st_size, int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

QString AnalysisCacheFolder()
{
    // The XDG rule: a relative path in the variable is to be ignored.
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/kantiro4");
}

std::optional<QJsonObject> LoadAnalysis(const QString& kind, int version, const TAudioFileKey& key)
{
    QFile file(EntryPath(kind, key));
    // A missing entry, one that cannot be opened or one over kMaxEntryBytes is a miss; nothing is
    // parsed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntryBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject entry = document.object();
    // A missing or non-numeric version reads as -1. Size and time are compared as the text
    // StoreAnalysis wrote, so they match exactly or not at all.
    if (entry.value(QStringLiteral("version")).toInt(-1) != version ||
        entry.value(QStringLiteral("path")).toString() != key.Path ||
        entry.value(QStringLiteral("size")).toString() != QString::number(key.Size) ||
        entry.value(QStringLiteral("modifiedNs")).toString() != QString::number(key.ModifiedNs) ||
        !entry.value(QStringLiteral("result")).isObject())
        return std::nullopt;
    return entry.value(QStringLiteral("result")).toObject();
}

void StoreAnalysis(const QString& kind, int version, const TAudioFileKey& key, const QJsonObject& result)
{
    // Without the folder nothing is written; the next LoadAnalysis simply misses.
    if (!QDir().mkpath(AnalysisCacheFolder()))
        return;
    QJsonObject entry;
    entry.insert(QStringLiteral("version"), version);
    entry.insert(QStringLiteral("path"), key.Path);
    // As text: JSON numbers are doubles, which do not hold nanoseconds since 1970 exactly.
    entry.insert(QStringLiteral("size"), QString::number(key.Size));
    entry.insert(QStringLiteral("modifiedNs"), QString::number(key.ModifiedNs));
    entry.insert(QStringLiteral("result"), result);
    try {
        SaveWholeFile(EntryPath(kind, key), QJsonDocument(entry).toJson(QJsonDocument::Compact));
    } catch (const EMidiError&) {
        // A cache that cannot be written (read-only, full disk) only costs the next analysis.
    }
}

}  // namespace kantiro
