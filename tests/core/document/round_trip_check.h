#pragma once

#include "common/fake_prompt.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "song/song_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kantiro::test {

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void SaveAsOpened(const TSong& song, const QString& path)
{
    if (song.MidiFileFormat == 0)
        SaveToFileFormat0(song, path, TSaveOptions());
    else
        SaveToFileFormat1(song, path, TSaveOptions());
}

// Saving an opened song and opening it again keeps its lines, their positions and the lyrics
// encoding; saving that again gives the same bytes.
inline void ExpectStableRoundTrip(const TSong& song, const TSettings& settings = TSettings())
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.mid"));
    const QString second = dir.filePath(QStringLiteral("second.mid"));
    SaveAsOpened(song, first);
    TDocument again;
    again.Settings = settings;
    TFakePrompt prompt;
    ASSERT_TRUE(again.Open(first, prompt).Loaded);
    EXPECT_EQ(LinesOf(again.Song), LinesOf(song));
    EXPECT_EQ(again.Song.LyricsEncoding, song.LyricsEncoding);
    SaveAsOpened(again.Song, second);
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

}  // namespace kantiro::test
