#include "opened_song.h"

#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "document/document.h"
#include "song/song_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Turns a braced list into the event vector that LyricEventsOf returns, so expectations compare
// directly.
std::vector<std::pair<int32_t, std::string>> Events(std::initializer_list<std::pair<int32_t, std::string>> list)
{
    return list;
}

}  // namespace

TEST(SongLyrics, SyllablesBecomeLinesAndTheFirstLineStartsAt108)
{
    // Syllables sit at ticks 480, 600 and 960: the first two join into Hello, which moves from 480
    // to 108, while world keeps 960.
    OpenedSong opened(TTrackBytes().Lyric(480, "Hel").Lyric(120, "lo\r").Lyric(360, "world\r").End(100));
    ASSERT_TRUE(opened.Result.Loaded);
    EXPECT_EQ(opened.Lines(), (TLines{{108, "Hello"}, {960, "world"}}));
    // At 480 ticks per quarter, tick 960 is two beats in, which gives bar 1, beat 3, tick 0.
    EXPECT_EQ(opened.Song.LyricsArray[1].MTC, QStringLiteral("001.03.000"));
    // Each line is written as a text event and a line-break event 4 ticks later.
    EXPECT_EQ(LyricEventsOf(opened.Song), Events({{108, "Hello"}, {112, "\r"}, {960, "world"}, {964, "\r"}}));
    EXPECT_EQ(opened.Song.LyricsArrayCopy.size(), 2u);
    EXPECT_EQ(opened.Song.LyricsArrayCopy[1].Text, QStringLiteral("world"));
}

TEST(SongLyrics, LineBreaksInsideAndAtTheStartOfSyllables)
{
    OpenedSong inside(TTrackBytes().Lyric(480, "x ").Lyric(20, "a\rb").Lyric(100, "c\r").End(100));
    // A break inside a syllable ends the line there, and the rest of that syllable opens the next
    // line.
    EXPECT_EQ(inside.Lines(), (TLines{{108, "x a"}, {488, "bc"}}));

    // A line break before the first syllable opens no empty first line.
    OpenedSong atStart(TTrackBytes().Lyric(480, "\nEins ").Lyric(100, "zwei").Lyric(400, "\rDrei").Lyric(100, "\r").End(100));
    EXPECT_EQ(atStart.Lines(), (TLines{{108, "Eins zwei"}, {980, "Drei"}}));
}

TEST(SongLyrics, PressLinesAtTheStartAreDropped)
{
    OpenedSong near(TTrackBytes().Lyric(100, "Studio Ton Haus\r").Lyric(100, "Text\r").End(100));
    // The short press line at the start goes, and the next line becomes the first at 108; the same
    // words inside a longer line keep that line.
    EXPECT_EQ(near.Lines(), (TLines{{108, "Text"}}));
    OpenedSong far(TTrackBytes().Lyric(100, "Eine lange Zeile mit Ton Haus\r").Lyric(100, "Text\r").End(100));
    EXPECT_EQ(far.Lines().size(), 2u);
}

TEST(SongLyrics, CopyrightNoticeAndTheBlankLyricsAfterItAreRemoved)
{
    TSettings settings;
    settings.CopyrightString = QStringLiteral("(c) Chor");
    OpenedSong opened(TTrackBytes().Lyric(100, "(c) Chor").Lyric(4, "\r").Lyric(4, "  ").Lyric(100, "La\r").Lyric(100, "Le\r").End(10),
                      settings);
    // The notice at 100 and the blank lyric at 108 vanish, so La moves from 208 to 108.
    EXPECT_EQ(opened.Lines(), (TLines{{108, "La"}, {308, "Le"}}));
    // Written back with the notice in front of the first line.
    EXPECT_EQ(LyricEventsOf(opened.Song),
              Events({{100, "(c) Chor"}, {104, "\r"}, {108, "La"}, {112, "\r"}, {308, "Le"}, {312, "\r"}}));
}

TEST(SongLyrics, EqualPositionsAreSpreadAndBlankLinesMoveBeforeTheirText)
{
    OpenedSong equal(TTrackBytes().Lyric(0, "a\r").Lyric(0, "b\r").Lyric(0, "c\r").End(10));
    // Three lines on tick 0 are spread 8 ticks apart, which leaves room for a text and its break 4
    // ticks later.
    EXPECT_EQ(equal.Lines(), (TLines{{108, "a"}, {116, "b"}, {124, "c"}}));

    OpenedSong blank(TTrackBytes().Lyric(0, "a\r").Lyric(100, " \r").Lyric(900, "b\r").End(10));
    // The blank line read at 100 is placed 8 ticks before the text that follows it, at 1000 - 8 =
    // 992.
    EXPECT_EQ(blank.Lines(), (TLines{{108, "a"}, {992, " "}, {1000, "b"}}));
}

TEST(SongLyrics, UnreadableLyricsOpenTheSongWithoutLines)
{
    for (const std::string& text : {std::string("\r\r"), std::string("\0\0", 2)}) {
        OpenedSong opened(TTrackBytes().Lyric(10, text).Lyric(10, "\r").Lyric(10, text).End(10));
        EXPECT_TRUE(opened.Result.Loaded);
        EXPECT_EQ(opened.Song.LyricsArrayElements, 0);
        // The song still opens, but with no lines and with exactly one read error message.
        EXPECT_EQ(opened.Prompt.Messages, QStringList{LyricsReadErrorMessage()});
    }
}

TEST(SongLyrics, LyricBytesAreWindows1252AndQuotesBecomeApostrophes)
{
    OpenedSong opened(TTrackBytes().Lyric(10, "\x80 5 \x96 don\x92t \x84gut\x93 it\xB4s\r").Lyric(10, "tab\there\r").End(1000));
    // The bytes read as Windows-1252, curly apostrophes become straight ones and the tab is
    // dropped.
    EXPECT_EQ(opened.Lines(), (TLines{{108, QString::fromUtf8("€ 5 – don't „gut“ it's")}, {116, "tabhere"}}));
    const auto events = LyricEventsOf(opened.Song);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().second, "\x80 5 \x96 don't \x84gut\x93 it's");
}

TEST(SongLyrics, NotOpenableFileLeavesNoSong)
{
    TDocument document;
    TFakePrompt prompt;
    const TOpenResult result = document.Open(QStringLiteral("/nonexistent/song.mid"), prompt);
    EXPECT_FALSE(result.Loaded);
    EXPECT_FALSE(document.Song.MidiFileLoaded);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("/nonexistent/song.mid")));
    // A failed open names the path in its error and shows no prompt message.
    EXPECT_TRUE(prompt.Messages.isEmpty());
}

TEST(LyricsInsertion, LinesBecomeTextAndLineEndEventsAtLeastFourTicksApart)
{
    TSong song;
    // The second line on tick 1000 is pushed to 1008 to keep 4 ticks between events; the empty
    // line gets only a break, at 2004.
    MakeSongWithLines(song, {{1000, "eins"}, {1000, "zwei"}, {2000, ""}, {4999, "Ende"}});
    InsertLyrics(song, TSettings());
    // The line on the song's last tick keeps its line break there: the song keeps its end.
    EXPECT_EQ(LyricEventsOf(song), Events({{1000, "eins"}, {1004, "\r"}, {1008, "zwei"}, {1012, "\r"}, {2004, "\r"},
                                           {4999, "Ende"}, {4999, "\r"}}));
    EXPECT_EQ(song.MaxSongPosition, 5000);
    const auto before = LyricEventsOf(song);
    InsertLyrics(song, TSettings());
    // A second run gives the same events, with none added twice.
    EXPECT_EQ(LyricEventsOf(song), before);
    for (PtrMidiEvent e : EventsOf(song.LyricsTrack())) {
        if (e->IsLyric() && e->Position == 1008) {
            // Song time follows the tick: at 120 quarters per minute, 1008 × 500 / 480 = 1050.
            EXPECT_EQ(e->TimePosition, 1050);
        }
    }
}

TEST(LyricsInsertion, LinesAtOrPastTheEndMoveTheEndBehindThem)
{
    TSong song;
    MakeSongWithLines(song, {{1000, "eins"}, {4999, "Ende"}, {5000, "zu spät"}, {-20, "davor"}});
    // Every line is written, spaced on past the old end; the end moves just behind the last one.
    const auto expected = Events({{1000, "eins"}, {1004, "\r"}, {4999, "Ende"}, {5003, "\r"}, {5007, "zu sp\xE4t"},
                                  {5011, "\r"}, {5015, "davor"}, {5019, "\r"}});
    EXPECT_EQ(LyricEventsOf(song), expected);
    // 5019 is the last break, so the end lies one tick behind it.
    EXPECT_EQ(song.MaxSongPosition, 5020);
    for (const TMyTrack& track : song.MidiTrack) {
        ASSERT_TRUE(track.TrkLastEvent->IsEndOfTrack());
        EXPECT_EQ(track.TrkLastEvent->Position, 5020);
    }
    // 120 quarter notes per minute at 480 ticks: the song plays on to the new end.
    EXPECT_EQ(song.SongLength, 5229);
    const TTimeZone& closing = song.TimeZoneArray[static_cast<size_t>(song.TimeZoneArrayElements) - 1];
    // The closing time zone starts one tick past the end, at 5021, and 5021 × 500 / 480 rounds to
    // 5230.
    EXPECT_EQ(closing.SongPosition, 5021);
    EXPECT_EQ(closing.Time, 5230);
    EXPECT_EQ(song.MaxSongPositionMeasure, 3);

    InsertLyrics(song, TSettings());  // a second time changes nothing
    EXPECT_EQ(LyricEventsOf(song), expected);
    EXPECT_EQ(song.MaxSongPosition, 5020);
}

TEST(LyricsInsertion, SavedSongGivesBackEveryLineInOrder)
{
    // A long text parked in a one-bar song: all lines survive saving and opening again.
    TSong song;
    TLines lines;
    // Every line after the first sits at 0, which is before the first line's tick 108.
    for (int i = 0; i < 300; ++i)
        lines.emplace_back(i == 0 ? 108 : 0, QStringLiteral("Zeile %1").arg(i));
    MakeSongWithLines(song, lines, 1920);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.mid"));
    SaveToFileFormat1(song, path, TSaveOptions{});
    TDocument reopenedDocument;
    const TSong& reopened = reopenedDocument.Song;
    TFakePrompt prompt;
    ASSERT_TRUE(reopenedDocument.Open(path, prompt).Loaded);
    ASSERT_EQ(reopened.LyricsArrayElements, 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(reopened.LyricsArray[static_cast<size_t>(i)].Text, QStringLiteral("Zeile %1").arg(i));
        // Lines are spread 8 ticks apart from 108, so line i lands at 108 + 8i.
        EXPECT_EQ(reopened.LyricsArray[static_cast<size_t>(i)].SongPosition, 108 + 8 * i);
    }
    // The last line at 2500 has its break at 2504, and the end is one tick later, at 2505.
    EXPECT_EQ(reopened.MaxSongPosition, 108 + 8 * 299 + 5);
}

TEST(LyricsInsertion, CopyrightLeadsAndEarlyPositionsStartAtZero)
{
    TSettings settings;
    settings.CopyrightString = QStringLiteral("©");
    TSong song;
    MakeSongWithLines(song, {{108, "a"}});
    InsertLyrics(song, settings);
    // The notice and its break take the 8 ticks before the first line.
    EXPECT_EQ(LyricEventsOf(song), Events({{100, "\xA9"}, {104, "\r"}, {108, "a"}, {112, "\r"}}));
    MakeSongWithLines(song, {{2, "b"}});
    InsertLyrics(song, settings);
    // A line at tick 2 leaves no room in front of it, so the notice starts at 0 and the line moves
    // to 8.
    EXPECT_EQ(LyricEventsOf(song), Events({{0, "\xA9"}, {4, "\r"}, {8, "b"}, {12, "\r"}}));
}

TEST(LyricsInsertion, EndOfTrackBeforeTheSongEndMovesThere)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{100, "a"}});
    song.LyricsTrack().TrkLastEvent->Position = 10;
    InsertLyrics(song, TSettings());
    // An end of track set before the lyrics is moved to the song's end, and only the line's text
    // and break are written.
    EXPECT_EQ(song.LyricsTrack().TrkLastEvent->Position, song.MaxSongPosition);
    EXPECT_EQ(LyricEventsOf(song).size(), 2u);
}

TEST(PreparedSong, OpenedOnAWorkerItBecomesTheSongAsIfOpenedDirectly)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const std::string& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    };
    TTrackBytes track;
    track.Lyric(0, "eins\r").Lyric(960, "zwei\r").Event(0, {0x90, 60, 100}).Event(1920, {0x80, 60, 0});
    const QString next = write(QStringLiteral("naechstes.mid"), SmfFile(0, 480, {track.End().Chunk()}));

    OpenedSong current(TTrackBytes().Lyric(0, "alt\r").End(3840));
    TPreparedSong prepared;
    // PrepareSong reads the file on another thread with the current settings and does not touch
    // the open document.
    std::thread worker([&] { prepared = PrepareSong(next, current.Document.Settings); });
    worker.join();
    ASSERT_TRUE(prepared.Result.Loaded);
    EXPECT_EQ(current.Lines().size(), 1u);  // the open song is untouched meanwhile

    TDocument direct;
    TFakePrompt prompt;
    ASSERT_TRUE(direct.Open(next, prompt).Loaded);
    ASSERT_TRUE(current.Document.TakePrepared(std::move(prepared), current.Prompt).Loaded);
    EXPECT_EQ(current.Song.MidiFileName, next);
    // Encoding both songs in format 0 compares them byte for byte.
    EXPECT_EQ(current.Document.Encoded(0), direct.Encoded(0));
    EXPECT_FALSE(current.Document.Modified());

    // A file that is no song: the open song stays.
    const TOpenResult failed =
        current.Document.TakePrepared(PrepareSong(write(QStringLiteral("kaputt.mid"), "MThd"), TSettings()), current.Prompt);
    EXPECT_FALSE(failed.Loaded);
    EXPECT_FALSE(failed.Error.isEmpty());
    // The failed take leaves the song taken before it open.
    EXPECT_EQ(current.Song.MidiFileName, next);
}
