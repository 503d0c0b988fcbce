/*
 * Checks the folder that keeps unsaved song changes. Write stores a changed song's bytes together
 * with its original path, format and time, and Entries lists what is kept. OpenRecovered opens
 * such bytes as a changed song under the original path, and WriteBack, Remove and Discard clear
 * the entries. Unreadable records are listed with a problem text, and discarding them leaves the
 * folder's other files alone.
 */
#include "document/opened_song.h"

#include "document/recovery.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(Recovery, KeptSongsAreListedOpenedAsChangedAndRemovedWhenSaved)
{
    OpenedSong opened(TTrackBytes().Lyric(0, "eins\r").Lyric(960, "zwei\r").End(3840));
    TDocument& document = opened.Document;
    const QString original = document.Song.MidiFileName;
    const QByteArray originalBytes = ReadAll(original);
    // Shifts the lyrics by -400 so the kept bytes differ from the file on disk.
    document.ApplyLyricsOffset(-400, opened.Prompt);
    const std::string changed = document.Encoded(document.SaveFormat);

    QTemporaryDir state;
    const TRecoveryFolder folder(state.filePath(QStringLiteral("kantiro4/recovery")));
    const QDateTime when = QDateTime::currentDateTime();
    folder.Write(original, QByteArray::fromStdString(changed), 0, when);
    std::vector<TRecoveryEntry> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].OriginalPath, original);
    // The times are compared in milliseconds, so the kept time must survive to that precision.
    EXPECT_EQ(entries[0].ChangedAt.toMSecsSinceEpoch(), when.toMSecsSinceEpoch());
    EXPECT_TRUE(entries[0].Problem.isEmpty());

    TDocument recovered;
    ASSERT_TRUE(recovered.OpenRecovered(entries[0].SongFile, entries[0].OriginalPath, entries[0].Format, opened.Prompt).Loaded);
    EXPECT_EQ(recovered.Song.MidiFileName, original);
    // Recovered changes count as unsaved until the song is saved.
    EXPECT_TRUE(recovered.Modified());
    // As the changed song would be, saved and opened again.
    TDocument reopened;
    document.Save(state.filePath(QStringLiteral("gespeichert.mid")), 0);
    ASSERT_TRUE(reopened.Open(state.filePath(QStringLiteral("gespeichert.mid")), opened.Prompt).Loaded);
    // The recovered song must encode like the changed song after a normal save and reopen.
    EXPECT_EQ(recovered.Encoded(0), reopened.Encoded(0));
    EXPECT_EQ(ReadAll(original), originalBytes);  // untouched until saved

    // A song's kept changes are found by its path, and written back they replace the song.
    EXPECT_FALSE(folder.EntryFor(state.filePath(QStringLiteral("anderes.mid"))));
    const std::optional<TRecoveryEntry> kept = folder.EntryFor(original);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->SongFile, entries[0].SongFile);
    folder.WriteBack(*kept);
    // The original file now holds exactly the kept bytes, and the entry is gone.
    EXPECT_EQ(ReadAll(original).toStdString(), changed);
    EXPECT_TRUE(folder.Entries().empty());

    folder.Write(original, QByteArray::fromStdString(changed), 0, when);
    folder.Remove(original);
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(Recovery, AnUnreadableKeptSongIsNamedAndDiscardingItRemovesNothingElse)
{
    QTemporaryDir state;
    const TRecoveryFolder folder(state.path());
    // The bytes are only the start of a header, so the kept song cannot be read.
    folder.Write(QStringLiteral("/lieder/kaputt.mid"), "MThd kein Lied", 1, QDateTime::currentDateTime());
    QFile other(state.filePath(QStringLiteral("notiz.txt")));
    other.open(QIODevice::WriteOnly);
    other.write("bleibt");
    other.close();
    QFile junk(state.filePath(QStringLiteral("0123.json")));
    junk.open(QIODevice::WriteOnly);
    junk.write("kein JSON");
    junk.close();

    const std::vector<TRecoveryEntry> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const TRecoveryEntry& entry : entries) {
        // Both the unreadable song and the junk record file are listed with a problem.
        EXPECT_FALSE(entry.Problem.isEmpty()) << entry.RecordFile.toStdString();
        folder.Discard(entry);
    }
    EXPECT_TRUE(folder.Entries().empty());
    // Only the unrelated note survives; every file that belonged to the two entries is removed.
    EXPECT_EQ(QDir(state.path()).entryList(QDir::Files), QStringList{QStringLiteral("notiz.txt")});
}
