#pragma once

#include "common/fake_prompt.h"
#include "song/audio/audio_fixtures.h"

#include "document/document.h"
#include "song/time/tempo_map.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kantiro::test {

// Audio songs in a folder of each test's own, so that every sidecar belongs to one test; the
// analyses go to a cache of the test's own too, never the user's.
class AudioSongTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseGermanLocale();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
    }
    void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    // A copy of audio made once for the test binary, under `name` in the test's folder.
    QString Song(const QString& made, const QString& name) const
    {
        const QString path = Path(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(made, path)) << made.toStdString();
        return path;
    }

    // A sine of three seconds in one of the formats an audio song comes in.
    static QString Tone(const QString& suffix)
    {
        if (suffix == u"opus")
            return WriteAudio(QStringLiteral("ton.opus"), SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 3 * 48000,
                              Sine(440, 48000));
        return SoxTone(QStringLiteral("ton.") + suffix, 3.0, 440);
    }

    // Clicks at 100 beats per minute from 250 ms on, 30 s.
    static QString ClickTrack()
    {
        const QString click = Sox(QStringLiteral("click.wav"), {"-n", "-r", "44100", "-c", "1"},
                                  {"synth", "0.03", "sine", "1500", "fade", "0", "0.03", "0.025", "pad", "0", "0.57"});
        return Sox(QStringLiteral("clicks.wav"), {click}, {"repeat", "49", "pad", "0.25", "0"});
    }

    QString WriteText(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    }

    // Each line's time in the music and its text.
    static std::vector<std::pair<int32_t, QString>> TimedLines(const TSong& song)
    {
        std::vector<std::pair<int32_t, QString>> lines;
        for (size_t i = 0; i < song.LyricsLineCount(); ++i)
            lines.emplace_back(TimeOfPosition(song, song.LyricsArray[i].SongPosition), song.LyricsArray[i].Text);
        return lines;
    }

    TDocument Document;
    TFakePrompt Prompt;

private:
    QTemporaryDir folder_;
    QTemporaryDir cache_;
};

using TTimedLines = std::vector<std::pair<int32_t, QString>>;

// Lines as saved and read back: the same texts at the same times, to the hundredth of a
// second an LRC file holds.
inline void ExpectSameLines(const TTimedLines& read, const TTimedLines& saved)
{
    ASSERT_EQ(read.size(), saved.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].second, saved[i].second);
        EXPECT_NEAR(read[i].first, saved[i].first, 5) << read[i].second.toStdString();
    }
}

// A chord line as the transposition leaves it: columns kept, blanks at its end left over.
inline QString Chords(const TSong& song, size_t line)
{
    QString text = song.LyricsArray[line].Text;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}  // namespace kantiro::test
