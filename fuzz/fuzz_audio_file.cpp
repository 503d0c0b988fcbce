// Feeds arbitrary bytes as an audio file to the opening of an audio song: the checks and the
// decoder (libsndfile, the MP3 frame walk and its exact length), reading with seeks and the
// stepping over damage, the stereo mix, and the tags (TagLib). Each input is written to one
// temporary file, as songs come from files.
#include "song/audio/audio_file.h"
#include "song/audio/audio_tags.h"
#include "song/audio/stereo_mix.h"
#include "song/midi_error.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Frames read of one input at most, so that a header claiming hours costs no time.
constexpr int64_t kMaxFrames = 200'000;

// The temporary file, removed when the run ends.
struct TInputFile {
    QString Path = QDir::tempPath() + QStringLiteral("/kantiro-fuzz-audio-%1").arg(::getpid());
    ~TInputFile() { QFile::remove(Path); }
};

const QString& InputFile()
{
    static const TInputFile file;
    return file.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(InputFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    try {
        kantiro::TAudioFile audio(InputFile());
        const kantiro::TStereoMix mix(audio.Speakers());
        std::vector<float> frames(4096 * audio.Channels());
        std::vector<float> stereo(4096 * 2);
        int64_t read = 0;
        for (int64_t place : {int64_t{0}, audio.Frames() / 2, audio.Frames() - 100}) {
            audio.Seek(place);
            for (int64_t got; read < kMaxFrames && (got = audio.Read(frames.data(), 4096)) > 0; read += got)
                mix.Mix(frames.data(), stereo.data(), static_cast<size_t>(got));
        }
    } catch (const kantiro::EMidiError&) {
    }
    try {
        (void)kantiro::ReadAudioTags(InputFile());
    } catch (const kantiro::EMidiError&) {
    }
    return 0;
}
