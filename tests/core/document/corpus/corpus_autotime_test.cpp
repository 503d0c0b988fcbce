// The first timing from the melody on the corpus songs whose lines carry their own timing: the
// lines are saved as text, loaded again and placed on the melody without the song's words.
// The pooled share of sung lines within one beat of their real place is a floor that shows a
// regression, and no song may miss every line; bench/autotime_corpus.py prints the table per
// song.
#include "document/round_trip_check.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(CorpusAutotime, MostSungLinesLandWithinABeatOfTheirRealPlace)
{
    const QDir corpus(SharedDir() + QStringLiteral("/corpus"));
    if (!corpus.exists())
        GTEST_SKIP() << "corpus absent";
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("lines.txt"));
    int sung = 0, placed = 0;
    for (const QFileInfo& file : corpus.entryInfoList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files)) {
        TDocument document;
        TFakePrompt prompt;
        if (!document.Open(file.filePath(), prompt).Loaded || document.Song.LyricsLineCount() < 3)
            continue;
        SCOPED_TRACE(file.fileName().toStdString());
        const TLines real = LinesOf(document.Song);
        document.SaveLyricsText(textFile);
        ASSERT_TRUE(document.LoadTextFile(textFile, prompt).Loaded);
        const TMelodyTiming timing = document.ApplyMelodyTiming(std::nullopt, prompt);
        ASSERT_TRUE(timing.Applied);
        ASSERT_EQ(timing.Lines.size(), real.size());
        const TLines timed = LinesOf(document.Song);
        int songSung = 0, songPlaced = 0;
        // Opening puts the first line at tick 108 whatever its words say: it is left out.
        for (size_t i = 1; i < real.size(); ++i) {
            EXPECT_EQ(timed[i].second.trimmed(), real[i].second.trimmed()) << "the texts stay";
            EXPECT_GE(timed[i].first, timed[i - 1].first);
            if (timing.Lines[i].Kind != TLineKind::Sung)
                continue;
            ++songSung;
            songPlaced += std::abs(timing.Lines[i].Tick - real[i].first) <= document.Song.TimeBase ? 1 : 0;
        }
        // Every corpus song has a part that carries its words: a song where no line lands took
        // the wrong part.
        if (songSung >= 3) {
            EXPECT_GT(songPlaced, 0) << "no line of " << songSung << " within a beat";
        }
        sung += songSung;
        placed += songPlaced;
    }
    if (sung == 0)
        GTEST_SKIP() << "no corpus song with timed lines";
    EXPECT_GE(100 * placed, 85 * sung) << placed << " of " << sung << " sung lines within a beat";
}
