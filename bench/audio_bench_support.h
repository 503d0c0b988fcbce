#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace kantiro::bench {

// The folder of the audio the benchmarks make (removed at the end of the run).
inline const QTemporaryDir& BenchFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// sox writing `name` once: input (files or -n, with the output's format), then effects.
inline QString Sox(const QString& name, const QStringList& input, const QStringList& effects = {})
{
    const QString path = BenchFolder().filePath(name);
    if (QFile::exists(path))
        return path;
    QProcess sox;
    sox.start(QStringLiteral("sox"), input + QStringList{path} + effects);
    if (!sox.waitForFinished(600'000) || sox.exitCode() != 0)
        std::fprintf(stderr, "sox failed for %s: %s\n", qPrintable(name), sox.readAllStandardError().constData());
    return path;
}

// A little band at 128 beats per minute, `seconds` long: a kick drum on every beat, a hi-hat
// between the beats, a melody of four notes a bar and a held chord; stereo at `rate`, written
// as `name` (its extension chooses the format).
inline QString Band(const QString& name, int seconds, int rate = 48000)
{
    const QString r = QString::number(rate);
    const QString kick = Sox(QStringLiteral("kick-%1.wav").arg(rate), {"-n", "-r", r, "-c", "1"},
                             {"synth", "0.1", "sine", "90:40", "fade", "0", "0.1", "0.08", "pad", "0", "0.36875"});
    const QString hat = Sox(QStringLiteral("hat-%1.wav").arg(rate), {"-n", "-r", r, "-c", "1"},
                            {"synth", "0.03", "whitenoise", "highpass", "6000", "vol", "0.3", "fade", "0", "0.03", "0.025",
                             "pad", "0.234375", "0.204375"});
    const QString beat = Sox(QStringLiteral("beat-%1.wav").arg(rate), {"-m", kick, hat});
    const QString notes = Sox(QStringLiteral("notes-%1.wav").arg(rate), {"-n", "-r", r, "-c", "1"},
                              {"synth", "0.46875", "pluck", "440", ":", "synth", "0.46875", "pluck", "494", ":", "synth",
                               "0.46875", "pluck", "523", ":", "synth", "0.46875", "pluck", "659"});
    const int bars = seconds * 128 / 60 / 4 + 1;
    const QString beats = Sox(QStringLiteral("beats-%1-%2.wav").arg(rate).arg(seconds), {beat},
                              {"repeat", QString::number(bars * 4)});
    const QString melody = Sox(QStringLiteral("melody-%1-%2.wav").arg(rate).arg(seconds), {notes},
                               {"repeat", QString::number(bars), "vol", "0.5"});
    const QString chord = Sox(QStringLiteral("chord-%1-%2.wav").arg(rate).arg(seconds), {"-n", "-r", r, "-c", "1"},
                              {"synth", QString::number(seconds + 1), "sine", "220", "sine", "277", "sine", "330", "vol", "0.1"});
    return Sox(name, {"-m", beats, melody, chord, "-c", "2"}, {"trim", "0", QString::number(seconds)});
}

}  // namespace kantiro::bench
