#pragma once

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "common/fake_prompt.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/text_editing.h"
#include "song/song_opener.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace kantiro::test {

using TLines = std::vector<std::pair<int32_t, QString>>;

// A 4/4 song at 120 quarter notes per minute ending at `end`, whose lyrics are the given lines.
inline void MakeSongWithLines(TSong& song, const TLines& lines, int end = 5000, int division = 480)
{
    DecodeWithTimeMap(song, SmfFile(1, division, {TTrackBytes().Event(0, {0x90, 60, 1}).End(static_cast<uint32_t>(end)).Chunk()}));
    song.MidiFileLoaded = true;
    song.LyricsArray.clear();
    for (const auto& [position, text] : lines) {
        TLyrics line;
        line.SongPosition = position;
        line.Text = text;
        song.LyricsArray.push_back(line);
    }
    song.LyricsArrayElements = static_cast<int32_t>(lines.size());
    UpdateLyricsMTC(song);
    InsertLyrics(song, TSettings());
    CopyLyricsTexts(song);
}

inline TLines LinesOf(const TSong& song)
{
    TLines lines;
    for (int32_t i = 0; i < song.LyricsArrayElements; ++i)
        lines.emplace_back(song.LyricsArray[static_cast<size_t>(i)].SongPosition, song.LyricsArray[static_cast<size_t>(i)].Text);
    return lines;
}

// Opens a song built from the given track bytes the way the program opens files.
class OpenedSong {
public:
    explicit OpenedSong(const TTrackBytes& track, const TSettings& settings = TSettings(), int format = 0)
        : OpenedSong(std::vector<std::string>{track.Chunk()}, settings, format) {}
    OpenedSong(const std::vector<std::string>& chunks, const TSettings& settings, int format)
    {
        QFile file(Path());
        file.open(QIODevice::WriteOnly);
        const std::string bytes = SmfFile(format, 480, chunks);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        Result = OpenSong(Song, file.fileName(), settings, Prompt);
    }

    TLines Lines() const { return LinesOf(Song); }
    QString Path() const { return dir_.filePath(QStringLiteral("song.mid")); }

    TSong Song;
    TFakePrompt Prompt;
    TOpenResult Result;

private:
    QTemporaryDir dir_;
};

}  // namespace kantiro::test
