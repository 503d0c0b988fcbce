#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace kantiro {

// What identifies an audio file for its analyses: an analysis holds while the file at this
// path keeps its size and modification time.
struct TAudioFileKey {
    QString Path;  // absolute, links resolved
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
};

// The key of the file at `fileName` now; nullopt when it cannot be looked at.
std::optional<TAudioFileKey> AudioFileKeyOf(const QString& fileName);

// The folder of the analyses: $XDG_CACHE_HOME/kantiro4, else ~/.cache/kantiro4.
QString AnalysisCacheFolder();

// Results of analysing audio files (the beat grid, the loudness), kept on disk so that a file
// is analysed once: one small JSON file per file and kind, named after a hash of the path and
// holding the key, so that a file changed since, or a hash that two paths share, is analysed
// anew. Written through a temporary file and a rename: a crash leaves the old entry or the new
// one, never half of one. A cache that cannot be written only costs the next analysis.
// Thread safety: any thread; concurrent writers of one entry leave one of their results.
std::optional<QJsonObject> LoadAnalysis(const QString& kind, int version, const TAudioFileKey& key);
void StoreAnalysis(const QString& kind, int version, const TAudioFileKey& key, const QJsonObject& result);

}  // namespace kantiro
