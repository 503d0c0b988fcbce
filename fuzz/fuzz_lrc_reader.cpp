// Feeds arbitrary bytes as an LRC file to the import: decoding, time tags, positions through
// a tempo map with two zones, the lyric events, and the export of the result.
#include "fuzz_song.h"

#include "common/user_prompt.h"
#include "lyrics/lrc_file.h"
#include "lyrics/transposition.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class TSilentPrompt : public kantiro::IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.lrc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    TSilentPrompt prompt;
    kantiro::TTransposeState transposition;
    if (kantiro::ImportLrcFile(kantiro::fuzz::TwoZoneSong(), kantiro::TSettings(), path, prompt, transposition).Imported)
        (void)kantiro::LrcText(kantiro::fuzz::TwoZoneSong());
    return 0;
}
