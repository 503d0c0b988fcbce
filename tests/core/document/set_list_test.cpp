/*
 * Tests the set-list side of the program. It covers reading and writing m3u/m3u8 lists, the
 * summary shown for each listed song, and the helpers that step between entries and guard a song
 * change during playback. The set-list tests write list bytes into a QTemporaryDir with
 * WriteTestFile, read them with ReadSetList, and compare either the parsed TSetList or the exact
 * bytes WriteSetList puts back on disk. SongBytes builds one small SMF song from raw events and
 * feeds both the entry-title test and the summary test, so changing it moves their expected title,
 * tempo, key, line count and length. The navigation tests use no files and pass plain values to
 * NeighbourEntry and TConfirmPress.
 */
#include "common/qstring_printer.h"
#include "common/test_files.h"
#include "song/midi_builder.h"

#include "document/set_list.h"
#include "document/set_list_navigation.h"
#include "document/song_summary.h"
#include "song/midi_error.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Reads the raw bytes a test saved, so assertions can check the exact encoding, line ends and
// #EXTINF lines that WriteSetList produced.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A song of two bars (and the start of a third) at 100 per minute in e minor named "Entchen" with two lyric lines.
QByteArray SongBytes()
{
    TTrackBytes track;
    // Meta 0x03, 0x51 and 0x59 are the SMF track-name, tempo and key-signature events, and
    // SongSummary's test expects their values back.
    track.Meta(0, 0x03, "Entchen").Meta(0, 0x51, std::string("\x09\x27\xC0", 3)).Meta(0, 0x59, std::string("\x01\x01", 2));
    // Deltas accumulate: the lyrics fall on ticks 0 and 960, the note starts on 960 and ends on
    // 960 + 2880 = 3840, which is 8 quarters at 480 ticks per quarter and sets the song length
    // checked below.
    track.Lyric(0, "Alle\r").Lyric(960, "meine\r").Event(0, {0x90, 64, 100}).Event(2880, {0x80, 64, 0});
    return QByteArray::fromStdString(SmfFile(0, 480, {track.End().Chunk()}));
}

}  // namespace

TEST(SetList, ReadsPathsTitlesAndCommentsInEveryEncodingAndLineEnd)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Lieder"));
    const struct {
        const char* What;
        const char* Name;
        QByteArray Bytes;
        bool Utf8;
    } lists[] = {
        {"UTF-8, LF", "abend.m3u8",
         "#EXTM3U\n#EXTINF:125,Müller - Lied\nLieder/m\xC3\xBCller.mid\n# Pause\n/abs/zwei.mid\n#Ende\n", true},
        {"Windows-1252, CRLF", "abend.m3u",
         "#EXTM3U\r\n#EXTINF:125,M\xFCller - Lied\r\nLieder\\m\xFCller.mid\r\n# Pause\r\n/abs/zwei.mid\r\n#Ende\r\n", false},
        {"UTF-8 in a .m3u", "abend.m3u",
         "\xEF\xBB\xBF#EXTINF:125,Müller - Lied\nLieder/m\xC3\xBCller.mid\n# Pause\n/abs/zwei.mid\n#Ende", true},
        {"Windows-1252, CR alone", "mac.m3u",
         "#EXTM3U\r#EXTINF:125,M\xFCller - Lied\rLieder/m\xFCller.mid\r# Pause\r/abs/zwei.mid\r#Ende\r", false},
        {"line ends mixed", "gemischt.m3u8",
         "#EXTM3U\r\n#EXTINF:125,Müller - Lied\rLieder/m\xC3\xBCller.mid\n# Pause\r\r/abs/zwei.mid\r\n#Ende", true},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.What);
        // The encoding comes from the bytes, not the extension: the .m3u whose bytes open with a
        // UTF-8 byte-order mark reads as UTF-8, while the other .m3u files set Utf8 false.
        const TSetList read = ReadSetList(WriteTestFile(dir, QString::fromLatin1(list.Name), list.Bytes));
        EXPECT_EQ(read.Utf8, list.Utf8);
        ASSERT_EQ(read.Entries.size(), 2u);
        // A backslash in a relative path is taken as a folder separator, and the path is resolved
        // against the list's own folder.
        EXPECT_EQ(read.Entries[0].FilePath, dir.filePath(QStringLiteral("Lieder/müller.mid")));
        EXPECT_FALSE(read.Entries[0].Absolute);
        EXPECT_EQ(read.Entries[0].Title, QStringLiteral("Müller - Lied"));
        // The #EXTINF line before a path gives that entry's Seconds (125) and Title.
        EXPECT_EQ(read.Entries[0].Seconds, 125);
        EXPECT_EQ(read.Entries[1].FilePath, QStringLiteral("/abs/zwei.mid"));
        EXPECT_TRUE(read.Entries[1].Absolute);
        // A comment line belongs to the entry after it, the #EXTM3U header is not kept as a
        // comment, and a comment after the last path lands in TrailingComments.
        EXPECT_EQ(read.Entries[1].Comments, QStringList{QStringLiteral("# Pause")});
        EXPECT_EQ(read.TrailingComments, QStringList{QStringLiteral("#Ende")});
    }
}

TEST(SetList, SavedAgainKeepsCommentsRelativePathsAndItsEncoding)
{
    QTemporaryDir dir;
    const QString file = WriteTestFile(dir, QStringLiteral("abend.m3u"),
                                       "#EXTM3U\r\n# Gitarre stimmen\r\nLieder\\s\xFC\xDF.mid\r\n/abs/zwei.mid\r\n#Ende\r\n");
    TSetList list = ReadSetList(file);
    // The list has no #EXTINF lines, so this title and length must be written out as a new #EXTINF
    // line before the path.
    list.Entries[0].Title = QStringLiteral("Süß");
    list.Entries[0].Seconds = 200;
    // Add with an index inserts before that position, here between the two read entries; Add
    // without one, further below, appends.
    list.Add(dir.filePath(QStringLiteral("neu.mid")), 1);
    // Writing back keeps CRLF, the Windows-1252 bytes, the comment before its entry and the
    // trailing #Ende. The backslash becomes a slash and the absolute path stays absolute. Every
    // entry gets an #EXTINF line, with -1 seconds and an empty title when nothing is known.
    WriteSetList(list, file);
    EXPECT_EQ(ReadAll(file), QByteArray("#EXTM3U\r\n# Gitarre stimmen\r\n#EXTINF:200,S\xFC\xDF\r\nLieder/s\xFC\xDF.mid\r\n"
                                        "#EXTINF:-1,\r\nneu.mid\r\n#EXTINF:-1,\r\n/abs/zwei.mid\r\n#Ende\r\n"));
    // Saved into another folder, the relative paths still find the songs.
    QDir(dir.path()).mkpath(QStringLiteral("Listen"));
    const QString elsewhere = dir.filePath(QStringLiteral("Listen/kopie.m3u8"));
    // The .m3u8 copy one folder deeper stores the song as ../Lieder/... in UTF-8 bytes, and
    // reading it back resolves to the same absolute FilePath.
    WriteSetList(list, elsewhere);
    const TSetList again = ReadSetList(elsewhere);
    ASSERT_EQ(again.Entries.size(), 3u);
    EXPECT_EQ(again.Entries[0].FilePath, list.Entries[0].FilePath);
    EXPECT_TRUE(ReadAll(elsewhere).contains("../Lieder/s\xC3\xBC\xC3\x9F.mid"));
    // A name Windows-1252 has no letter for makes the list UTF-8 rather than losing it.
    list.Add(dir.filePath(QStringLiteral("Łódź.mid")));
    // Ł does not exist in Windows-1252, so this save of the .m3u must switch to UTF-8 for the name
    // to read back unchanged.
    WriteSetList(list, file);
    EXPECT_EQ(ReadSetList(file).Entries.back().FilePath, dir.filePath(QStringLiteral("Łódź.mid")));
}

TEST(SetList, AnEntryIsShownByTheListsTitleElseByItsFileName)
{
    QTemporaryDir dir;
    WriteTestFile(dir, QStringLiteral("entchen.mid"), SongBytes());  // its own track name is "Entchen"
    // Entry 0 has a title in its #EXTINF, entry 1 an #EXTINF with an empty title, and entry 2 no
    // #EXTINF line at all.
    const TSetList list = ReadSetList(WriteTestFile(dir, QStringLiteral("abend.m3u8"),
                                                    "#EXTM3U\n#EXTINF:26,Alle meine Entchen (live)\nentchen.mid\n"
                                                    "#EXTINF:26,\nentchen.mid\nfort.2.mid\n"));
    ASSERT_EQ(list.Entries.size(), 3u);
    EXPECT_EQ(EntryTitle(list.Entries[0]), QStringLiteral("Alle meine Entchen (live)"));
    // An empty list title falls back to the file's base name, not to the track name stored inside
    // the song.
    EXPECT_EQ(EntryTitle(list.Entries[1]), QStringLiteral("entchen"));
    // Only the last suffix is dropped: fort.2.mid shows as fort.2.
    EXPECT_EQ(EntryTitle(list.Entries[2]), QStringLiteral("fort.2"));
}

TEST(SetList, ChangesAreMarkedUntilSavedAndTheNameFollowsSaveAs)
{
    QTemporaryDir dir;
    // A bare two-entry list with no header, no #EXTINF lines and LF line ends.
    const QString file = WriteTestFile(dir, QStringLiteral("abend.m3u8"), "eins.mid\nzwei.mid\n");
    TSetList list = ReadSetList(file);
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.Name(), QStringLiteral("abend"));
    // What changes nothing marks nothing.
    list.Move(0, 0);
    // Moving to 5 or removing index 2 in a two-entry list is out of range, so it is ignored and
    // does not set Modified.
    list.Move(0, 5);
    list.Remove(2);
    EXPECT_FALSE(list.Modified());

    // The changes run in order on the same list, so each expected fragment depends on the ones
    // before: [zwei, eins] after the move, [drei, zwei, eins] after the insert at 0, [drei, eins]
    // after removing index 1.
    const struct {
        const char* What;
        std::function<void(TSetList&)> Change;
        QByteArray Saved;
    } changes[] = {
        {"moved", [](TSetList& l) { l.Move(0, 1); }, "zwei.mid\r\n#EXTINF:-1,\r\neins.mid"},
        {"added", [&](TSetList& l) { l.Add(dir.filePath(QStringLiteral("drei.mid")), 0); }, "drei.mid\r\n#EXTINF:-1,\r\nzwei.mid"},
        {"removed", [](TSetList& l) { l.Remove(1); }, "drei.mid\r\n#EXTINF:-1,\r\neins.mid"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.What);
        change.Change(list);
        EXPECT_TRUE(list.Modified());
        // Save writes to FileName, and the fragments show CRLF and #EXTINF lines even though the
        // file was read with LF and none.
        list.Save();
        EXPECT_FALSE(list.Modified());
        EXPECT_TRUE(ReadAll(file).contains(change.Saved)) << ReadAll(file).toStdString();
    }

    // "Speichern unter": the list works on the new file from then on, the old one stays.
    const QByteArray old = ReadAll(file);
    // This leaves [eins], which is saved only into the copy.
    list.Remove(0);
    const QString copy = dir.filePath(QStringLiteral("kopie.m3u"));
    // SaveAs clears Modified and switches FileName, so Name follows the new file and the later
    // Save goes there too.
    list.SaveAs(copy);
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.FileName, copy);
    EXPECT_EQ(list.Name(), QStringLiteral("kopie"));
    list.Remove(0);
    list.Save();
    // An empty list still writes its header line.
    EXPECT_EQ(ReadAll(copy), QByteArray("#EXTM3U\r\n"));
    EXPECT_EQ(ReadAll(file), old);

    // A new list has no file to save into yet.
    TSetList fresh;
    EXPECT_EQ(fresh.Name(), QStringLiteral("Setliste"));
    fresh.Add(dir.filePath(QStringLiteral("eins.mid")));
    // Without a FileName, Save throws EMidiError and the list stays Modified, so the change is not
    // lost.
    EXPECT_THROW(fresh.Save(), EMidiError);
    EXPECT_TRUE(fresh.Modified());
}

TEST(SetList, BadFilesGetAGermanMessageAndOddListsASensibleOne)
{
    QTemporaryDir dir;
    // A missing file, a folder and a file of binary bytes must each throw, and each message must
    // name the path.
    for (const QString& path : {dir.filePath(QStringLiteral("fehlt.m3u")), dir.path(),
                                WriteTestFile(dir, QStringLiteral("bild.m3u"), QByteArray("PNG\0\0\x01", 6))}) {
        try {
            ReadSetList(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const EMidiError& error) {
            EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
        }
    }
    // An empty file is a valid list with no entries.
    EXPECT_TRUE(ReadSetList(WriteTestFile(dir, QStringLiteral("leer.m3u"), "")).Entries.empty());
    QByteArray many;
    // All 5000 bare path lines must become entries.
    for (int i = 0; i < 5000; ++i)
        many += "lied" + QByteArray::number(i) + ".mid\n";
    EXPECT_EQ(ReadSetList(WriteTestFile(dir, QStringLiteral("viele.m3u"), many)).Entries.size(), 5000u);
}

TEST(SongSummary, TitleLengthTempoKeyLinesAndWhyASongIsMissing)
{
    QTemporaryDir dir;
    // TSettings() supplies the default settings, and SongBytes gives the track name, tempo, key
    // and two lyric lines checked next.
    const TSongSummary song = SummarizeSong(WriteTestFile(dir, QStringLiteral("e.mid"), SongBytes()), TSettings());
    EXPECT_TRUE(song.Found);
    EXPECT_EQ(song.Title, QStringLiteral("Entchen"));
    EXPECT_EQ(song.Tempo, 100);
    EXPECT_EQ(song.Key, QStringLiteral("e-Moll"));
    EXPECT_EQ(song.LyricLines, 2);
    EXPECT_EQ(LengthText(song.LengthMs), QStringLiteral("0:04"));  // 3840 ticks at 100 per minute: 4.8 s
    // 3727000 ms is 3727 s, or 62 min 7 s, so from an hour on the text gains an hours field; the
    // 4.8 s above shows as 0:04, with seconds cut off rather than rounded.
    EXPECT_EQ(LengthText(3727000), QStringLiteral("1:02:07"));

    // Each problem is matched only by its start, so a message may go on with detail such as the
    // path.
    const struct {
        QString Path;
        const char* Problem;
    } missing[] = {
        {dir.filePath(QStringLiteral("fehlt.mid")), "Die Datei fehlt."},
        {dir.path(), "Das ist ein Ordner, kein Lied."},
        {WriteTestFile(dir, QStringLiteral("liste.m3u"), "e.mid\n"), "Eine Setliste kann keine Setliste enthalten"},
        {dir.filePath(QStringLiteral("andere.M3U8")), "Eine Setliste kann keine Setliste enthalten"},
        {WriteTestFile(dir, QStringLiteral("bild.mid"), "PNG"), "Keine Midi-Datei: "},
    };
    // andere.M3U8 does not exist yet still gets the set-list message rather than "Die Datei
    // fehlt.": the extension is checked case-insensitively before the file's existence.
    for (const auto& m : missing) {
        const TSongSummary summary = SummarizeSong(m.Path, TSettings());
        EXPECT_FALSE(summary.Found);
        EXPECT_TRUE(summary.Problem.startsWith(QString::fromUtf8(m.Problem))) << summary.Problem.toStdString();
    }
}

TEST(SetListNavigation, NextAndPreviousPassOverSongsThatCannotPlay)
{
    // Entries 1, 2 and 5 cannot play.
    const std::vector<bool> playable{true, false, false, true, true, false};
    // current, direction -> entry
    const int cases[][3] = {{0, 1, 3}, {3, 1, 4}, {4, 1, -1}, {4, -1, 3}, {3, -1, 0}, {0, -1, -1},
                            {-1, 1, 0}, {-1, -1, 4}, {5, -1, 4}};
    // From -1 (nothing current), forward gives the first playable entry and backward the last one.
    // An unplayable current entry such as 5 still steps to a playable neighbour. With none left in
    // that direction the result is -1, as from 4 forward past 5.
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourEntry(playable, c[0], c[1]), c[2]) << c[0] << " " << c[1];
    EXPECT_EQ(NeighbourEntry({}, -1, 1), -1);
}

TEST(SetListNavigation, WhilePlayingASecondPressWithinTwoSecondsConfirms)
{
    // Press takes a time in milliseconds, an entry and whether a song is playing, and returns true
    // when the change may go ahead.
    TConfirmPress guard;
    EXPECT_TRUE(guard.Press(1000, 2, false));   // stopped: at once
    EXPECT_FALSE(guard.Press(1000, 2, true));   // playing: the first press only asks
    EXPECT_TRUE(guard.Waiting(2500));
    // 2999 is 1999 ms after the first press at 1000, within the two seconds, so this press
    // confirms.
    EXPECT_TRUE(guard.Press(2999, 2, true));
    // After the confirming press, nothing is waiting any more.
    EXPECT_FALSE(guard.Waiting(3000));
    EXPECT_FALSE(guard.Press(5000, 2, true));
    // 7001 is 2001 ms after the press at 5000, just past the limit.
    EXPECT_FALSE(guard.Press(7001, 2, true));   // too late: it asks again
    EXPECT_FALSE(guard.Press(7500, 1, true));   // another song: it asks again
    // This comes 100 ms after the press for entry 1, so it confirms.
    EXPECT_TRUE(guard.Press(7600, 1, true));
}
