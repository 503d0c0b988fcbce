// Feeds arbitrary bytes to the whole opening of an audio song through the door
// (TDocument::Open): the audio file and its tags, the beat grid and its cache, the sidecar LRC
// with word stamps, the time map, the lines and their events; then the sidecar text saving
// would write, a beat grid found later, and the song opened again with that text as its
// sidecar (as the recovery does).
//
// The input: byte 0 chooses the audio file's suffix (wav flac ogg opus mp3), bytes 1 and 2 the
// length of the sidecar that follows (big-endian), the rest is the audio file.
#include "common/user_prompt.h"
#include "document/document.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

class TSilentPrompt : public kantiro::IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

// The folder of one run: the song, its sidecar and the analysis cache; removed when it ends.
struct TRunFolder {
    QString Path = QDir::tempPath() + QStringLiteral("/kantiro-fuzz-audio-song-%1").arg(::getpid());
    TRunFolder()
    {
        QDir().mkpath(Path);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Path + QStringLiteral("/cache")));
    }
    ~TRunFolder() { QDir(Path).removeRecursively(); }
};

const QString& RunFolder()
{
    static const TRunFolder folder;
    return folder.Path;
}

void Write(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::array<const char*, 5> suffixes = {"wav", "flac", "ogg", "opus", "mp3"};
    if (size < 3)
        return 0;
    const QString song = RunFolder() + QStringLiteral("/lied.") + QString::fromLatin1(suffixes[data[0] % suffixes.size()]);
    const QString sidecar = RunFolder() + QStringLiteral("/lied.lrc");
    const size_t sidecarSize = std::min<size_t>(size - 3, size_t{data[1]} << 8 | data[2]);
    Write(sidecar, data + 3, sidecarSize);
    Write(song, data + 3 + sidecarSize, size - 3 - sidecarSize);

    TSilentPrompt prompt;
    kantiro::TDocument document;
    if (document.Open(song, prompt, {true}).Loaded) {
        const std::string text = document.Encoded(1);
        document.ApplyBeatGrid({97.3, 1234.5, true});
        const QString kept = RunFolder() + QStringLiteral("/kept.lrc");
        Write(kept, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        kantiro::TDocument again;
        (void)again.OpenRecovered(kept, song, 1, prompt);
        QFile::remove(kept);
    }
    QFile::remove(song);
    QFile::remove(sidecar);
    return 0;
}
