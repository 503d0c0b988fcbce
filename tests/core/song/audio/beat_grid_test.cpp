#include "song/audio/audio_fixtures.h"

#include "song/audio/analysis_cache.h"
#include "song/audio/audio_file.h"
#include "song/audio/beat_grid.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace kantiro::test {
namespace {

// Clicks at 100 beats per minute from 250 ms on, 30 s.
QString ClickTrack()
{
    const QString click = Sox(QStringLiteral("click.wav"), {"-n", "-r", "44100", "-c", "1"},
                              {"synth", "0.03", "sine", "1500", "fade", "0", "0.03", "0.025", "pad", "0", "0.57"});
    return Sox(QStringLiteral("clicks.wav"), {click}, {"repeat", "49", "pad", "0.25", "0"});
}

// A little band at 128 beats per minute: a kick drum on every beat, a hi-hat between the
// beats, a held chord over it all, a minute long.
QString Band()
{
    const QString kick = Sox(QStringLiteral("kick.wav"), {"-n", "-r", "44100", "-c", "1"},
                             {"synth", "0.1", "sine", "90:40", "fade", "0", "0.1", "0.08", "pad", "0", "0.36875"});
    const QString hat = Sox(QStringLiteral("hat.wav"), {"-n", "-r", "44100", "-c", "1"},
                            {"synth", "0.03", "whitenoise", "highpass", "6000", "vol", "0.3", "fade", "0", "0.03", "0.025",
                             "pad", "0.234375", "0.204375"});
    const QString beat = Sox(QStringLiteral("beat.wav"), {"-m", kick, hat});
    const QString beats = Sox(QStringLiteral("beats.wav"), {beat}, {"repeat", "127"});
    const QString chord = Sox(QStringLiteral("chord.wav"), {"-n", "-r", "44100", "-c", "1"},
                              {"synth", "60", "sine", "220", "sine", "277", "vol", "0.15"});
    return Sox(QStringLiteral("band.wav"), {"-m", beats, chord, "-c", "2"}, {"trim", "0", "60"});
}

TEST(BeatGrid, ASteadyBeatIsFoundWithItsTempoAndFirstBeat)
{
    const struct {
        const char* Name;
        QString File;
        double Bpm;
        double FirstBeatMs;
    } cases[] = {
        {"clicks", ClickTrack(), 100.0, 250.0},
        {"band", Band(), 128.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioFile file(c.File);
        const TBeatGrid grid = AnalyseBeatGrid(file);
        EXPECT_TRUE(grid.Found);
        EXPECT_NEAR(grid.Bpm, c.Bpm, 0.5);
        EXPECT_NEAR(grid.FirstBeatMs, c.FirstBeatMs, 30.0);
    }
}

// Noise, a held chord, speech and silence have no steady beat: the caller counts 120 bpm.
TEST(BeatGrid, MusicWithoutASteadyBeatIsNotFound)
{
    const QString speech = AudioPath(QStringLiteral("speech.wav"));
    RunTool(QStringLiteral("espeak-ng"),
            {"-v", "de", "-w", speech,
             "Dies ist ein gesprochener Satz ohne jeden Takt. Er geht noch eine Weile weiter, damit man hört, ob ein "
             "Takt gefunden wird, wo keiner ist. Und dann kommt noch ein Satz, und noch einer, bis es reicht."});
    const struct {
        const char* Name;
        QString File;
    } cases[] = {
        {"noise", Sox(QStringLiteral("noise.wav"), {"-n", "-r", "44100", "-c", "2"}, {"synth", "20", "whitenoise", "vol", "0.3"})},
        {"chord", Sox(QStringLiteral("held.wav"), {"-n", "-r", "44100", "-c", "2"},
                      {"synth", "20", "sine", "220", "sine", "330", "vol", "0.3"})},
        {"speech", speech},
        {"silence", Sox(QStringLiteral("silence.wav"), {"-n", "-r", "44100", "-c", "2"}, {"trim", "0", "10"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioFile file(c.File);
        const TBeatGrid grid = AnalyseBeatGrid(file);
        EXPECT_FALSE(grid.Found) << grid.Bpm << " bpm";
        EXPECT_EQ(grid.Bpm, 120.0);
    }
}

// The second look at an unchanged file comes from the cache; a changed file is analysed anew.
TEST(BeatGrid, ResultsAreCachedPerFileUntilTheFileChanges)
{
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString file = ClickTrack();
    const TBeatGrid first = BeatGridOf(file);
    ASSERT_TRUE(first.Found);
    EXPECT_EQ(AnalysisCacheFolder(), cache.path() + QStringLiteral("/kantiro4"));
    const QStringList entries = QDir(AnalysisCacheFolder()).entryList({QStringLiteral("*.beats.json")}, QDir::Files);
    ASSERT_EQ(entries.size(), 1);

    // An entry that says something else shows where the answer comes from.
    const QString entryPath = AnalysisCacheFolder() + QLatin1Char('/') + entries.front();
    QJsonObject entry = QJsonDocument::fromJson(ReadBytes(entryPath)).object();
    entry[QStringLiteral("result")] = QJsonObject{{"bpm", 77.0}, {"firstBeatMs", 5.0}, {"found", true}};
    QFile out(entryPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QJsonDocument(entry).toJson());
    out.close();
    EXPECT_EQ(BeatGridOf(file), (TBeatGrid{77.0, 5.0, true}));

    // A new modification time: the entry no longer holds.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(BeatGridOf(file), first);
    EXPECT_EQ(BeatGridOf(file), first) << "stored anew";

    // A cache that cannot be written costs only the next analysis.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(file + QStringLiteral("/unter-einer-datei")));
    EXPECT_EQ(BeatGridOf(file), first);
    qunsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace kantiro::test
