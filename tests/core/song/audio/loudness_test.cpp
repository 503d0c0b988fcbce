/*
 * Checks MeasureLoudness against sines of known loudness, checks the clamped gain of
 * LoudnessGainDb, and checks how LoudnessOf uses the analysis cache. The cache tests point
 * XDG_CACHE_HOME at a fresh temporary folder and unset it at the end, so each of them starts with
 * an empty cache.
 */
#include "song/audio/audio_fixtures.h"

#include "song/audio/analysis_cache.h"
#include "song/audio/audio_file.h"
#include "song/audio/loudness.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

// A 1 kHz sine of peak 0.1 on both sides is -20 LUFS (the K-weighting's gain at 1 kHz is what
// the formula's -0.691 dB takes back). A mono file sounds on both sides, so it measures the same.
TEST(Loudness, ASineMeasuresItsKnownLoudnessAsItPlays)
{
    const struct {
        const char* Name;
        QString File;
        double Lufs;
        double Peak;
    } cases[] = {
        {"stereo", SoxTone(QStringLiteral("k1.wav"), 10.0, 1000, 48000, 2, 0.1), -20.0, 0.1},
        {"mono", SoxTone(QStringLiteral("k1mono.flac"), 10.0, 1000, 44100, 1, 0.1), -20.0, 0.1},
        {"louder by 6 dB", SoxTone(QStringLiteral("k2.wav"), 10.0, 1000, 48000, 2, 0.2), -20.0 + 6.02, 0.2},
        {"silence", Sox(QStringLiteral("quiet.wav"), {"-n", "-r", "44100", "-c", "2"}, {"trim", "0", "5"}), -70.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioFile file(c.File);
        const std::optional<TLoudness> loudness = MeasureLoudness(file);
        ASSERT_TRUE(loudness);
        EXPECT_NEAR(loudness->IntegratedLufs, c.Lufs, 0.1);
        EXPECT_NEAR(loudness->SamplePeak, c.Peak, 0.002);
    }
}

// The gain is the target minus the measured level, held between -30 and +12 dB. For example, -20
// to -16 gives +4. -45 would need +29 and gets 12. 0 to -40 would need -40 and gets -30.
TEST(Loudness, TheGainReachesTheTargetWithinItsLimits)
{
    EXPECT_DOUBLE_EQ(LoudnessGainDb(-20.0, -16.0), 4.0);
    EXPECT_DOUBLE_EQ(LoudnessGainDb(-8.5, -16.0), -7.5);
    EXPECT_DOUBLE_EQ(LoudnessGainDb(-45.0, -16.0), 12.0) << "a quiet intro is not lifted with its noise";
    EXPECT_DOUBLE_EQ(LoudnessGainDb(-70.0, -16.0), 12.0);
    EXPECT_DOUBLE_EQ(LoudnessGainDb(0.0, -40.0), -30.0);
}

TEST(Loudness, IsMeasuredOncePerFile)
{
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString file = SoxTone(QStringLiteral("once.wav"), 5.0, 1000, 48000, 2, 0.1);
    const std::optional<TLoudness> first = LoudnessOf(file);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->IntegratedLufs, -20.0, 0.1);
    const QStringList entries = QDir(AnalysisCacheFolder()).entryList({QStringLiteral("*.loudness.json")}, QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    const QString entryPath = AnalysisCacheFolder() + QLatin1Char('/') + entries.front();
    QJsonObject entry = QJsonDocument::fromJson(ReadBytes(entryPath)).object();
    // The stored result is rewritten to values no measurement of this tone gives, so getting them
    // back proves the second call read the entry instead of measuring.
    entry[QStringLiteral("result")] = QJsonObject{{"integratedLufs", -31.5}, {"samplePeak", 0.25}};
    QFile out(entryPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QJsonDocument(entry).toJson());
    out.close();
    EXPECT_EQ(LoudnessOf(file), (TLoudness{-31.5, 0.25}));
    qunsetenv("XDG_CACHE_HOME");
}

// A measurement stopped on the way gives nothing and stores nothing.
TEST(Loudness, ACancelledMeasurementGivesNothing)
{
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    // The flag is already set when the call starts. The empty cache folder shows that nothing was
    // stored.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(LoudnessOf(SoxTone(QStringLiteral("never.wav"), 2.0, 1000), &cancel));
    EXPECT_TRUE(QDir(AnalysisCacheFolder()).entryList(QDir::Files).isEmpty());
    qunsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace kantiro::test
