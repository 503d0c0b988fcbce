#pragma once

#include "common/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kantiro::test {

// Audio made at test time: sox (and espeak-ng for a voice) write tones, clicks and noise in
// every format; libsndfile writes what sox cannot (Opus, MP3 with its exact length noted).

// The folder where one test binary keeps its audio; removed when the binary ends.
inline QString AudioFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

inline QString AudioPath(const QString& name)
{
    return AudioFolder() + QLatin1Char('/') + name;
}

// Runs a tool and fails the test with its output when it does not succeed.
inline bool RunTool(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// sox writing `name` in the audio folder once from `input` (input files or -n, and the
// output's format options), then applying `effects`; returns its path.
inline QString Sox(const QString& name, const QStringList& input, const QStringList& effects = {})
{
    const QString path = AudioPath(name);
    if (!QFile::exists(path))
        RunTool(QStringLiteral("sox"), input + QStringList{path} + effects);
    return path;
}

// A sine of `frequency` Hz and peak `amplitude`, `seconds` long.
inline QString SoxTone(const QString& name, double seconds, double frequency, uint32_t rate = 44100, int channels = 2,
                       double amplitude = 0.5, const QStringList& format = {})
{
    return Sox(name,
               QStringList{QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
                           QString::number(channels)} +
                   format,
               {QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"), QString::number(frequency),
                QStringLiteral("vol"), QString::number(amplitude)});
}

// Writes `frames` frames from `sample(frame, channel)` with libsndfile in `format`.
inline QString WriteAudio(const QString& name, int format, uint32_t rate, int channels, int64_t frames,
                          const std::function<float(int64_t, int)>& sample)
{
    const QString path = AudioPath(name);
    if (QFile::exists(path))
        return path;
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        ADD_FAILURE() << "libsndfile cannot write " << path.toStdString() << ": " << sf_strerror(nullptr);
        return path;
    }
    std::vector<float> block(4096 * static_cast<size_t>(channels));
    for (int64_t done = 0; done < frames;) {
        const int64_t count = std::min<int64_t>(4096, frames - done);
        for (int64_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                block[static_cast<size_t>(i * channels + c)] = sample(done + i, c);
        sf_writef_float(file, block.data(), count);
        done += count;
    }
    sf_close(file);
    return path;
}

inline std::function<float(int64_t, int)> Sine(double frequency, uint32_t rate, double amplitude = 0.5)
{
    return [=](int64_t frame, int) {
        return static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(frame) / rate));
    };
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString WriteBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = AudioPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// German texts are checked with the German locale, as the program runs.
inline void UseGermanLocale()
{
    qputenv("LANG", "de_DE.UTF-8");
}

}  // namespace kantiro::test
