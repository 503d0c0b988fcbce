/*
 * Exercises the batch tools on a temporary folder of songs: scanning a tree for MIDI files,
 * converting between formats, updating, copying the songs without chord lines, and cancelling a
 * run. `Song` builds small format-1 files in memory, and `BatchTree` writes them under a temporary
 * folder of each test's own. `FormatOf` reopens a file through `TDocument` to read back the format
 * it was saved in. Each `RunBatch` result is checked both against the files on disk and against
 * the text of `BatchFinalMessage`.
 */
#include "common/fake_prompt.h"
#include "common/qstring_printer.h"
#include "song/midi_builder.h"

#include "document/batch.h"
#include "document/document.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A song of two tracks (format 1) with the given lyric lines on the second.
std::string Song(const std::vector<std::string>& lines)
{
    TTrackBytes conductor;
    // The conductor track holds only a tempo meta event (type 0x51, three data bytes) and the
    // track's end.
    conductor.Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0);
    TTrackBytes music;
    for (const std::string& line : lines)
        music.Lyric(0, line + "\r").Event(480, {0x90, 60, 100});
    // A last note-off ends the music, so even `Song({})` has a note and some length.
    music.Event(480, {0x80, 60, 0}).End(0);
    return SmfFile(1, 480, {conductor.Chunk(), music.Chunk()});
}

class BatchTree : public ::testing::Test {
protected:
    // Makes the parent folders first, so nested names such as "Rock/Zwei.mid" can be written; a
    // failed open is recorded by the EXPECT, and the path is still returned.
    QString Write(const QString& name, const std::string& bytes)
    {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    QString Root() const { return dir_.path(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static int FormatOf(const QString& path)
    {
        TDocument document;
        TFakePrompt prompt;
        // -1 for a file that does not load, so a broken file never compares equal to format 0 or
        // 1.
        return document.Open(path, prompt).Loaded ? document.Song.MidiFileFormat : -1;
    }

private:
    QTemporaryDir dir_;
};

// A file of 26 bytes that `Document.Open` cannot load; every run below counts it as missed or not
// examined.
const std::string kBroken("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xF4", 26);

}  // namespace

TEST_F(BatchTree, ScanKeepsTheRealNamesFollowsNoLinkTwiceAndCanLeaveOutTheCopyFolder)
{
    Write(QStringLiteral("LIED.MID"), Song({"eins"}));
    Write(QStringLiteral("b.Mid"), Song({}));
    Write(QStringLiteral("notiz.txt"), "kein Lied");
    Write(QStringLiteral("Rock/Zwei.mid"), Song({}));
    Write(QStringLiteral("_NonLS/kopie.mid"), Song({}));
    // A link back to the root, a second way into a folder and a second name of a song.
    ASSERT_TRUE(QFile::link(Root(), Path(QStringLiteral("Rock/zurueck"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Rock")), Path(QStringLiteral("Auch Rock"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("b.Mid")), Path(QStringLiteral("c.mid"))));

    QStringList folders;
    // The callback gets each folder as it is entered, written with a trailing slash.
    const QStringList all = ScanMidiFiles(Root(), false, [&](const QString& folder) { folders.append(folder); });
    // Real letter case is kept and the text file is left out. Each file and folder is listed once,
    // although the links lead to them again, and the link back to the root is not followed.
    EXPECT_EQ(all, (QStringList{Path("b.Mid"), Path("LIED.MID"), Path("_NonLS/kopie.mid"), Path("Auch Rock/Zwei.mid")}));
    EXPECT_EQ(folders, (QStringList{Root() + '/', Path("_NonLS/"), Path("Auch Rock/")}));
    for (const QString& file : all)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    // With true the copy folder "_NonLS" is left out; a root given with a trailing slash works
    // too.
    const QStringList withoutCopies = ScanMidiFiles(Root() + '/', true);
    EXPECT_FALSE(withoutCopies.contains(Path("_NonLS/kopie.mid")));
    EXPECT_EQ(withoutCopies.size(), 3);
    // A missing folder or an empty path yields no files rather than an error.
    EXPECT_TRUE(ScanMidiFiles(Path("fehlt"), false).isEmpty());
    EXPECT_TRUE(ScanMidiFiles(QString(), false).isEmpty());
}

TEST_F(BatchTree, RunsWriteEverySongCountTheBrokenOnesAndGiveTheSameResultOnTwoThreads)
{
    // Both job counts must give the same counts and the same files on disk.
    for (int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        // The files are written anew on each pass, so the second pass starts again from format-1
        // songs.
        const QStringList files{Write(QStringLiteral("a.mid"), Song({"eins", "zwei"})), Write(QStringLiteral("kaputt.mid"), kBroken),
                                Write(QStringLiteral("b.mid"), Song({}))};
        int reported = 0;
        // The callback is called once per finished file with `last` set, plus possibly with `last`
        // null for tally updates; returning true lets the run go on.
        const TBatchResult f0 = RunBatch(files, TSettings(), {TBatchKind::ConvertToF0, false, jobs, {}},
                                         [&](const TBatchResult& tally, const TBatchFileResult* last) {
                                             reported += last ? 1 : 0;
                                             EXPECT_LE(tally.Done, tally.Total);
                                             return true;
                                         });
        EXPECT_EQ(reported, 3);
        EXPECT_EQ(f0.Done, 3);
        EXPECT_EQ(f0.Missed, 1);
        EXPECT_FALSE(f0.Cancelled);
        EXPECT_EQ(FormatOf(files[0]), 0);
        EXPECT_EQ(FormatOf(files[2]), 0);
        EXPECT_EQ(BatchFinalMessage(TBatchKind::ConvertToF0, f0),
                  QStringLiteral("Vorgang abgeschloßen!\r\n1 Dateien aus 3 wurden NICHT bearbeitet!"));

        const TBatchResult f1 = RunBatch(files.mid(0, 1), TSettings(), {TBatchKind::ConvertToF1, false, jobs, {}});
        EXPECT_EQ(FormatOf(files[0]), 1);
        EXPECT_EQ(BatchFinalMessage(TBatchKind::ConvertToF1, f1),
                  QStringLiteral("Vorgang erfolgreich abgeschloßen!\r\n1 Dateien wurden bearbeitet!"));
        // Run again, the song would be written as it is: it stays untouched, and counts as done.
        const QDateTime past(QDate(2020, 1, 1), QTime(12, 0));
        {
            QFile song(files[0]);
            ASSERT_TRUE(song.open(QIODevice::ReadWrite));
            ASSERT_TRUE(song.setFileTime(past, QFileDevice::FileModificationTime));
        }
        // The song is already format 1, so nothing is written, yet it counts as done, not missed.
        EXPECT_EQ(RunBatch(files.mid(0, 1), TSettings(), {TBatchKind::ConvertToF1, false, jobs, {}}).Missed, 0);
        EXPECT_EQ(QFileInfo(files[0]).lastModified(), past);
        // An update keeps the format and the lyrics the song opened with.
        RunBatch(files.mid(0, 1), TSettings(), {TBatchKind::Update, false, jobs, {}});
        TDocument updated;
        TFakePrompt prompt;
        ASSERT_TRUE(updated.Open(files[0], prompt).Loaded);
        EXPECT_EQ(updated.Song.MidiFileFormat, 1);
        ASSERT_EQ(updated.Song.LyricsArrayElements, 2);
        EXPECT_EQ(updated.Song.LyricsArray[1].Text, QStringLiteral("zwei"));
    }
}

TEST_F(BatchTree, CopyRunTakesTheSongsWithoutChordLinesOnly)
{
    Write(QStringLiteral("akkorde.mid"), Song({"Am   G", "Text"}));
    Write(QStringLiteral("ohne-lyrics.mid"), Song({}));
    Write(QStringLiteral("nur-text.mid"), Song({"Text", "mehr Text"}));
    Write(QStringLiteral("kaputt.mid"), kBroken);
    // The copy target lies inside the root; scanning with true keeps it out, so a second run still
    // finds the same four songs.
    const QString target = NonLeadsheetFolder(Root());
    ASSERT_TRUE(QDir().mkpath(target));
    const TBatchOptions options{TBatchKind::NonLeadsheets, false, 2, target};
    const TBatchResult result = RunBatch(ScanMidiFiles(Root(), true), TSettings(), options);
    // "akkorde.mid" is left out for its chord line "Am   G", and the broken file is not examined.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), (QStringList{"nur-text.mid", "ohne-lyrics.mid"}));
    EXPECT_EQ(result.Copied, 2);
    EXPECT_EQ(BatchFinalMessage(TBatchKind::NonLeadsheets, result),
              QStringLiteral("Vorgang abgeschloßen!\r\n1 Dateien aus 4 wurden NICHT untersucht!\r\n2 Dateien wurden kopiert"));
    // A second run does not look into the copies.
    EXPECT_EQ(RunBatch(ScanMidiFiles(Root(), true), TSettings(), options).Total, 4);

    // A copy that cannot be written is counted on its own.
    ASSERT_TRUE(QFile::remove(Path("kaputt.mid")));
    // The target folder does not exist, so both songs that would be copied fail; three files
    // remain after the broken one is removed.
    const TBatchResult blocked = RunBatch(ScanMidiFiles(Root(), true), TSettings(),
                                          {TBatchKind::NonLeadsheets, false, 1, Path("gibt-es-nicht")});
    EXPECT_EQ(blocked.NotCopied, 2);
    EXPECT_EQ(BatchFinalMessage(TBatchKind::NonLeadsheets, blocked),
              QStringLiteral("Vorgang erfolgreich abgeschloßen!\r\n3 Dateien wurden bearbeitet!\r\n2 aus 2 wurden NICHT kopiert!"));
}

TEST_F(BatchTree, CancellingLeavesTheSongsNotYetBegunAndTheTallyNamesTheWrittenOnes)
{
    QStringList files;
    for (int i = 0; i < 150; ++i)
        files.append(Write(QStringLiteral("lied%1.mid").arg(i), Song({"eins"})));
    // Only calls without a file result let the run go on, so the first finished file stops it.
    const TBatchResult result = RunBatch(files, TSettings(), {TBatchKind::ConvertToF0, false, 2, {}},
                                         [](const TBatchResult&, const TBatchFileResult* last) { return last == nullptr; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(BatchFinalMessage(TBatchKind::ConvertToF0, result), QStringLiteral("Vorgang abgebrochen!"));
    // Only the songs in work when the run was told to stop were written, and every one of them counts.
    int written = 0;
    for (const QString& file : files)
        written += FormatOf(file) == 0 ? 1 : 0;
    EXPECT_EQ(written, result.Done);
    // A loose bound: with two jobs and 150 songs, only the songs already in work may be written.
    EXPECT_LT(written, 40);  // a few songs in work, not the rest of the run
    // An empty result, with nothing found at all, gets its own message.
    EXPECT_EQ(BatchFinalMessage(TBatchKind::Update, TBatchResult{}), QStringLiteral("Keine MIDI-Dateien gefunden!"));
}
