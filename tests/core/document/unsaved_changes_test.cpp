/*
 * Checks when TDocument reports unsaved changes. Each change case must set Modified and a Save
 * must clear it and leave the file holding exactly Encoded(SaveFormat). Further tests show calls
 * that change nothing leave no mark. They also cover transposition previews, a failed Open that
 * must not disturb the open song, and SaveAs moving the document to a new file and format while
 * the old file stays as it was.
 */
#include "document/opened_song.h"


#include <QFile>
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A song of eight bars with three timed lines, opened from a file in its own folder.
TTrackBytes ThreeLines()
{
    TTrackBytes track;
    // The Lyric and Event calls chain, so the track is built in call order.
    track.Lyric(0, "Alle\r").Lyric(1920, "meine\r").Lyric(1920, "Entchen\r");
    return track.Event(0, {0x90, 60, 100}).Event(7680, {0x80, 60, 0}).End();
}

QString WriteText(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return file.fileName();
}

// Reads the whole file, so a save can be compared byte for byte with Encoded.
std::string FileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

}  // namespace

TEST(UnsavedChanges, EveryChangeOfTheSongIsMarkedAndSavingClearsIt)
{
    QTemporaryDir dir;
    const QString text = WriteText(dir, QStringLiteral("text.txt"), "Alle\r\nmeine\r\nEntchen\r\nschwimmen\r\n");
    const QString lrc = WriteText(dir, QStringLiteral("text.lrc"), "[00:01.00]eins\n[00:03.00]zwei\n");
    const struct {
        const char* name;
        std::function<void(TDocument&, IUserPrompt&)> change;
    } cases[] = {
        {"text loaded", [&](TDocument& d, IUserPrompt& p) { ASSERT_TRUE(d.LoadTextFile(text, p).Loaded); }},
        {"edited", [](TDocument& d, IUserPrompt& p) {
             ASSERT_TRUE(d.EndPlainEdit({QStringLiteral("Alle"), QStringLiteral("deine")}, p).Changed);
         }},
        {"capture", [](TDocument& d, IUserPrompt& p) {
             // This capture case has no BeginCapture call; a moved position and the TimingChanged
             // flag are enough for ApplyCapture to report a change.
             d.Song.LyricsArray[1].SongPosition = 2000;
             d.Song.TimingChanged = true;
             ASSERT_TRUE(d.ApplyCapture(p));
         }},
        {"tempo", [](TDocument& d, IUserPrompt&) { ASSERT_TRUE(d.ApplyTempoDifference(5)); }},
        {"offset", [](TDocument& d, IUserPrompt& p) { d.ApplyLyricsOffset(300, p); }},
        {"lrc import", [&](TDocument& d, IUserPrompt& p) { ASSERT_TRUE(d.ImportLrcFile(lrc, p).Imported); }},
        {"transposition kept", [](TDocument& d, IUserPrompt& p) {
             d.Transposition.Amount = 2;
             d.ApplyTransposition(p);
             d.AcceptTransposition(p);
         }},
        {"prompter data", [](TDocument& d, IUserPrompt& p) { d.RebuildPrompterData(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedSong opened(ThreeLines());
        TDocument& document = opened.Document;
        ASSERT_TRUE(opened.Result.Loaded);
        EXPECT_FALSE(document.Modified());
        c.change(document, opened.Prompt);
        EXPECT_TRUE(document.Modified());
        document.Save();
        EXPECT_FALSE(document.Modified());
        // Saving writes to the opened file name in the document's SaveFormat.
        EXPECT_EQ(FileBytes(document.Song.MidiFileName), document.Encoded(document.SaveFormat));
    }
}

TEST(UnsavedChanges, NothingChangedLeavesNoMark)
{
    OpenedSong opened(ThreeLines());
    TDocument& document = opened.Document;
    // A zero tempo difference returns false and marks nothing.
    EXPECT_FALSE(document.ApplyTempoDifference(0));
    // The lines handed back unchanged give Changed false.
    EXPECT_FALSE(document.EndPlainEdit(document.BeginEditLines(false), opened.Prompt).Changed);
    EXPECT_FALSE(document.ApplyCapture(opened.Prompt));
    document.ApplyLyricsOffset(0, opened.Prompt);
    EXPECT_FALSE(document.Modified());
    // A copy written elsewhere is no save of the song.
    document.ApplyLyricsOffset(200, opened.Prompt);
    QTemporaryDir dir;
    // Saving to another path in format 1 leaves the song's own file unsaved.
    document.Save(dir.filePath(QStringLiteral("copy.mid")), 1);
    EXPECT_TRUE(document.Modified());
}

TEST(UnsavedChanges, TranspositionPreviewCancelledIsNoChangeButCancellingAKeptOneIs)
{
    OpenedSong opened(ThreeLines());
    TDocument& document = opened.Document;
    TFakePrompt& prompt = opened.Prompt;
    // Each new preview replaces the last one and marks the song while it is shown.
    for (int amount : {3, 5}) {
        document.Transposition.Amount = amount;
        document.ApplyTransposition(prompt);
        EXPECT_TRUE(document.Modified());
    }
    // Cancelling the preview restores the opened song, so the mark goes away.
    document.CancelTransposition(prompt);
    EXPECT_FALSE(document.Modified());

    document.Transposition.Amount = 2;
    document.ApplyTransposition(prompt);
    document.AcceptTransposition(prompt);
    document.Save();
    // Cancelling later goes back to the untransposed song: that is a change of the saved one.
    document.Transposition.Amount = 4;
    document.ApplyTransposition(prompt);
    document.CancelTransposition(prompt);
    EXPECT_TRUE(document.Modified());
}

TEST(UnsavedChanges, AFileThatIsNoSongLeavesTheOpenSongAsItWas)
{
    OpenedSong opened(ThreeLines());
    TDocument& document = opened.Document;
    document.ApplyLyricsOffset(300, opened.Prompt);
    const QString name = document.Song.MidiFileName;
    const std::string before = document.Encoded(1);
    QTemporaryDir dir;
    const QString text = WriteText(dir, QStringLiteral("kein-lied.mid"), "Dies ist ein Brief, kein Lied.");
    // The text does not parse as a song, so Open returns an error and the old song, its name, its
    // bytes and its mark stay.
    const TOpenResult result = document.Open(text, opened.Prompt);
    EXPECT_FALSE(result.Loaded);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_TRUE(document.Song.MidiFileLoaded);
    EXPECT_EQ(document.Song.MidiFileName, name);
    EXPECT_EQ(document.Encoded(1), before);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(LinesOf(document.Song).size(), 3u);
}

TEST(UnsavedChanges, SaveAsWorksOnTheNewFileInItsFormatAndLeavesTheOldOne)
{
    // The third argument sets the format of the file on disk, which is later compared with the
    // untouched old file.
    OpenedSong opened(ThreeLines(), TSettings(), 1);
    TDocument& document = opened.Document;
    const QString old = document.Song.MidiFileName;
    const std::string oldBytes = FileBytes(old);
    document.ApplyLyricsOffset(300, opened.Prompt);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("neu.mid"));
    // After SaveAs the document points at the copy in format 0 and counts as saved there.
    document.SaveAs(copy, 0);
    EXPECT_EQ(document.Song.MidiFileName, copy);
    EXPECT_FALSE(document.Modified());
    document.ApplyTempoDifference(3);
    document.Save();
    // This later Save goes to the copy in format 0, while the first file keeps its opened bytes.
    EXPECT_EQ(FileBytes(copy), document.Encoded(0));
    EXPECT_EQ(FileBytes(old), oldBytes);
}
