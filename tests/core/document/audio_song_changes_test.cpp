#include "document/audio_song_fixture.h"

#include "document/recovery.h"
#include "song/audio/beat_grid.h"
#include "song/midi_error.h"

#include <QDateTime>

#include <csignal>
#include <sys/resource.h>

namespace kantiro::test {
namespace {

const char* const kSidecar = "[ti:Entchen]\r\n[offset:+100]\r\n[re:ein anderes Programm]\r\nnoch etwas\r\n"
                             "[00:00.60]Strophe:\r\n"
                             "[00:00.60]G            D\r\n"
                             "[00:00.70]<00:00.70>Alle <00:01.10>meine <00:01.60>Entchen\r\n"
                             "[00:02.10]schwimmen auf dem See\r\n";

class AudioSongChanges : public AudioSongTest {
protected:
    void SetUp() override
    {
        AudioSongTest::SetUp();
        Music = Song(Tone(QStringLiteral("mp3")), QStringLiteral("lied.mp3"));
        Sidecar = WriteText(QStringLiteral("lied.lrc"), kSidecar);
        MusicBytes = ReadBytes(Music);
        ASSERT_TRUE(Document.Open(Music, Prompt).Loaded);
        ASSERT_EQ(Prompt.Messages.size(), 1) << "the line no reader takes";
        Prompt.Messages.clear();
    }
    // The music is never written, whatever happened.
    void TearDown() override
    {
        EXPECT_EQ(ReadBytes(Music), MusicBytes);
        AudioSongTest::TearDown();
    }

    QString Music;
    QString Sidecar;
    QByteArray MusicBytes;
};

// A capture is saved into the sidecar: the stamps from the new positions, everything else of
// the file as it was (tags, the offset added back, lines no reader takes, word stamps of the
// unchanged lines).
TEST_F(AudioSongChanges, ACaptureIsSavedIntoTheSidecar)
{
    EXPECT_EQ(TimedLines(Document.Song),
              (TTimedLines{{500, "Strophe:"}, {501, "G            D"}, {600, "Alle meine Entchen"}, {2000, "schwimmen auf dem See"}}))
        << "the offset of 100 ms shows the lines earlier; lines of one stamp a few ticks apart";
    Document.BeginCapture();
    TSong& song = Document.Song;
    song.LyricsArray[3].SongPosition = TimeToSongPosition(song, 2350);
    song.LyricsArray[2].SongPosition = TimeToSongPosition(song, 800);
    song.TimingChanged = true;
    ASSERT_TRUE(Document.ApplyCapture(Prompt));
    EXPECT_TRUE(Document.Modified());
    Document.Save();
    EXPECT_FALSE(Document.Modified());
    EXPECT_EQ(QString::fromUtf8(ReadBytes(Sidecar)),
              QStringLiteral("[ti:Entchen]\r\n[offset:+100]\r\n[re:ein anderes Programm]\r\nnoch etwas\r\n"
                             "[00:00.60]Strophe:\r\n"
                             "[00:00.60]G            D\r\n"
                             "[00:00.90]<00:00.90>Alle <00:01.30>meine <00:01.80>Entchen\r\n"
                             "[00:02.45]schwimmen auf dem See\r\n"));

    // The words of a line whose text changed are its own no longer.
    QStringList lines = Document.BeginEditLines(false);
    lines[2] = QStringLiteral("Alle deine Entchen");
    ASSERT_TRUE(Document.EndPlainEdit(lines, Prompt).Changed);
    Document.Save();
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(Sidecar)).contains(QStringLiteral("[00:00.90]Alle deine Entchen\r\n")));

    // And what was saved comes back as it was.
    TDocument again;
    TFakePrompt quiet;
    ASSERT_TRUE(again.Open(Music, quiet).Loaded);
    ExpectSameLines(TimedLines(again.Song), TimedLines(Document.Song));
}

// "Save as" writes the sidecar under the new name and saves there from then on; an audio file
// is never a target.
TEST_F(AudioSongChanges, SaveAsWritesTheLinesUnderTheNewNameNeverIntoAnAudioFile)
{
    const QString other = Path(QStringLiteral("anders.lrc"));
    ASSERT_TRUE(Document.ApplyTempoPercent(120));
    Document.SaveAs(other, 0);
    EXPECT_EQ(Document.SaveTarget(), other);
    EXPECT_EQ(Document.Song.MidiFileName, Music) << "the music stays the audio file's";
    EXPECT_EQ(ReadBytes(Sidecar), QByteArray(kSidecar)) << "the first sidecar stays as it was";
    EXPECT_TRUE(ReadBytes(other).contains("[kantiro-tempo:120]\r\n"));
    ASSERT_TRUE(Document.ApplyTempoPercent(110));
    Document.Save();
    EXPECT_TRUE(ReadBytes(other).contains("[kantiro-tempo:110]\r\n"));

    const QString wav = Song(Tone(QStringLiteral("wav")), QStringLiteral("andere-musik.wav"));
    const QByteArray wavBytes = ReadBytes(wav);
    for (const QString& target : {Music, wav, Path(QStringLiteral("neu.flac")), Path(QStringLiteral("./lied.mp3"))}) {
        try {
            Document.Save(target, 1);
            ADD_FAILURE() << "written: " << target.toStdString();
        } catch (const EMidiError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("eine Audiodatei bleibt, wie sie ist"))) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(ReadBytes(wav), wavBytes);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("neu.flac"))));
}

// A full disk: writing fails, the old sidecar stays whole, the message says why, the song
// keeps its unsaved changes.
TEST_F(AudioSongChanges, ASidecarThatCannotBeWrittenStaysAsItWas)
{
    ASSERT_TRUE(Document.ApplyTempoPercent(80));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 64;  // the disk takes no more than 64 bytes of a file
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    QString message;
    try {
        Document.Save();
    } catch (const EMidiError& error) {
        message = error.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(Sidecar)))
        << message.toStdString();
    EXPECT_EQ(ReadBytes(Sidecar), QByteArray(kSidecar));
    EXPECT_TRUE(Document.Modified());
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("lied")).size(), 2)
        << "no half-written file beside";
}

// The key and the tempo of an audio song are changes like any other: undone and redone, saved
// into the sidecar, and back when it opens; the chord lines move with the key.
TEST_F(AudioSongChanges, KeyAndTempoAreChangesToUndoAndAreSaved)
{
    EXPECT_EQ(Document.TranspositionRange(), (std::pair<int, int>{-6, 6}));
    Document.Transposition.Amount = 2;
    Document.Transposition.Notes.Intelligent = true;  // has no notes to act on
    Document.ApplyTransposition(Prompt);
    EXPECT_FALSE(Document.AcceptTransposition(Prompt));
    EXPECT_TRUE(Prompt.Messages.isEmpty());
    EXPECT_EQ(Document.Song.Audio->Key, 2);
    EXPECT_EQ(Chords(Document.Song, 1), QStringLiteral("A            E"));
    EXPECT_TRUE(Document.ApplyTempoPercent(85));
    EXPECT_FALSE(Document.ApplyTempoPercent(85)) << "the tempo it has";
    const TTimedLines lines = TimedLines(Document.Song);
    EXPECT_EQ(Document.UndoName(), QStringLiteral("Tempo ändern"));
    Document.Save();

    TDocument reopened;
    TFakePrompt quiet;
    ASSERT_TRUE(reopened.Open(Music, quiet).Loaded);
    EXPECT_EQ(reopened.Song.Audio->Key, 2);
    EXPECT_EQ(reopened.Song.Audio->Tempo, 85);
    ExpectSameLines(TimedLines(reopened.Song), lines);
    EXPECT_EQ(reopened.TranspositionRange(), (std::pair<int, int>{-8, 4}));
    // Beyond +6 the key is refused and nothing moves.
    reopened.Transposition.Amount = 5;
    EXPECT_THROW(reopened.ApplyTransposition(quiet), EMidiError);
    EXPECT_EQ(reopened.Song.Audio->Key, 2);
    EXPECT_FALSE(reopened.Modified());
    // Back to the music's own key: -2 from the key opened; the chords go with it.
    reopened.Transposition.Amount = -2;
    reopened.ApplyTransposition(quiet);
    reopened.AcceptTransposition(quiet);
    EXPECT_EQ(reopened.Song.Audio->Key, 0);
    EXPECT_EQ(Chords(reopened.Song, 1), QStringLiteral("G            D"));

    ASSERT_TRUE(Document.Undo());
    EXPECT_EQ(Document.Song.Audio->Tempo, 100);
    ASSERT_TRUE(Document.Undo());
    EXPECT_EQ(Document.Song.Audio->Key, 0);
    EXPECT_EQ(Chords(Document.Song, 1), QStringLiteral("G            D"));
    EXPECT_TRUE(Document.Modified()) << "the saved state had both";
    ASSERT_TRUE(Document.Redo());
    ASSERT_TRUE(Document.Redo());
    EXPECT_EQ(Document.Song.Audio->Key, 2);
    EXPECT_EQ(Document.Song.Audio->Tempo, 85);
    EXPECT_FALSE(Document.Modified());

    // Only the chords: the music keeps its key, the transposed chords become the text's own.
    Document.Transposition.Amount = 5;
    Document.Transposition.LyricsOnly = true;
    Document.ApplyTransposition(Prompt);
    Document.AcceptTransposition(Prompt);
    EXPECT_EQ(Document.Song.Audio->Key, 2);
    EXPECT_EQ(Chords(Document.Song, 1), QStringLiteral("C            G"));
    EXPECT_EQ(Document.Transposition.Amount, 0);

    EXPECT_THROW(Document.ApplyTempoPercent(49), EMidiError);
    EXPECT_THROW(Document.ApplyTempoPercent(151), EMidiError);
    EXPECT_THROW(Document.ApplyTempoDifference(10), EMidiError);
    EXPECT_EQ(Document.Song.Audio->Tempo, 85);
}

// Opened before its music was analysed, the song shows its lines at once on a grid of 120; the
// grid found later changes where the beats are, never where the lines are in the music, and
// it is no change to save or undo. The undo steps taken meanwhile get it as well.
TEST_F(AudioSongTest, TheBeatGridFoundLaterLeavesTheLinesWhereTheyAreInTheMusic)
{
    const QString file = Song(ClickTrack(), QStringLiteral("klicks.wav"));
    WriteText(QStringLiteral("klicks.lrc"), "[00:01.00]eins\n[00:05.55]zwei\n[00:12.34]drei\n");
    ASSERT_TRUE(Document.Open(file, Prompt, {true}).Loaded);
    ASSERT_TRUE(Document.BeatGridPending());
    EXPECT_EQ(Document.Song.TempoArray[0].Tempo, 120);
    const TTimedLines lines = TimedLines(Document.Song);
    EXPECT_EQ(lines, (TTimedLines{{1000, "eins"}, {5550, "zwei"}, {12340, "drei"}}));
    const int32_t length = Document.Song.SongLength;
    Document.ApplyLyricsOffset(50, Prompt);
    const TTimedLines moved = TimedLines(Document.Song);
    ASSERT_NE(moved, lines);

    const TBeatGrid grid = BeatGridOf(file);
    ASSERT_TRUE(grid.Found);
    ASSERT_TRUE(Document.ApplyBeatGrid(grid));
    EXPECT_FALSE(Document.BeatGridPending());
    EXPECT_NEAR(Document.Song.Audio->Bpm, 100.0, 0.5);
    EXPECT_TRUE(Document.Song.Audio->BeatFound);
    EXPECT_EQ(TimedLines(Document.Song), moved);
    EXPECT_EQ(Document.Song.SongLength, length);
    // The first beat of the clicks at 250 ms is a beat: the first quarter is its own.
    EXPECT_NEAR(TimeToSongPosition(Document.Song, Document.Song.Audio->FirstBeatMs), Document.Song.TimeBase, 3);
    EXPECT_TRUE(Document.Modified()) << "the offset, not the grid";
    ASSERT_TRUE(Document.Undo());
    EXPECT_EQ(TimedLines(Document.Song), lines);
    EXPECT_NEAR(Document.Song.Audio->Bpm, 100.0, 0.5) << "the step before the grid came has it too";
    EXPECT_FALSE(Document.Modified());

    // Known now: the next opening has it at once.
    TDocument again;
    ASSERT_TRUE(again.Open(file, Prompt, {true}).Loaded);
    EXPECT_FALSE(again.BeatGridPending());
    EXPECT_NEAR(again.Song.Audio->Bpm, 100.0, 0.5);
}

// The kept copy of an audio song is its sidecar text; it comes back with the music, its
// changes unsaved, and saving it writes the sidecar it was saving to.
TEST_F(AudioSongChanges, RecoveryKeepsTheLinesAndOpensTheMusicWithThem)
{
    const QTemporaryDir state;
    const TRecoveryFolder folder(state.path());
    const QString other = Path(QStringLiteral("anders.lrc"));
    Document.SaveAs(other, 1);
    QStringList lines = Document.BeginEditLines(false);
    lines.append(QStringLiteral("eine neue Zeile"));
    ASSERT_TRUE(Document.EndPlainEdit(lines, Prompt).Changed);
    ASSERT_TRUE(Document.ApplyTempoPercent(70));
    folder.Keep(Document, QDateTime::currentDateTime());

    const std::vector<TRecoveryEntry> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 1u);
    const TRecoveryEntry& entry = entries[0];
    EXPECT_TRUE(entry.Problem.isEmpty()) << entry.Problem.toStdString();
    EXPECT_TRUE(entry.Audio);
    EXPECT_EQ(entry.OriginalPath, Music);
    EXPECT_EQ(entry.Sidecar, other);
    ASSERT_TRUE(folder.EntryFor(Music));

    TDocument recovered;
    TFakePrompt quiet;
    ASSERT_TRUE(recovered.OpenRecovered(entry, quiet).Loaded);
    ExpectSameLines(TimedLines(recovered.Song), TimedLines(Document.Song));
    EXPECT_EQ(recovered.Song.Audio->Tempo, 70);
    EXPECT_TRUE(recovered.Modified());
    EXPECT_EQ(recovered.SaveTarget(), other);
    EXPECT_EQ(ReadBytes(Sidecar), QByteArray(kSidecar));

    // The window's way, by the kept file and the original: the sidecar beside the music.
    TDocument byName;
    ASSERT_TRUE(byName.OpenRecovered(entry.SongFile, entry.OriginalPath, entry.Format, quiet).Loaded);
    EXPECT_EQ(byName.SaveTarget(), Sidecar);
    ExpectSameLines(TimedLines(byName.Song), TimedLines(Document.Song));

    folder.WriteBack(entry);
    EXPECT_EQ(ReadBytes(other), QByteArray::fromStdString(Document.Encoded(1)));
    EXPECT_TRUE(folder.Entries().empty());

    // The music gone: the entry says why instead of opening.
    folder.Keep(Document, QDateTime::currentDateTime());
    ASSERT_TRUE(QFile::rename(Music, Path(QStringLiteral("weg.mp3"))));
    const std::vector<TRecoveryEntry> orphan = folder.Entries();
    ASSERT_EQ(orphan.size(), 1u);
    EXPECT_FALSE(orphan[0].Problem.isEmpty());
    ASSERT_TRUE(QFile::rename(Path(QStringLiteral("weg.mp3")), Music));
    folder.Remove(Music);
    EXPECT_TRUE(QDir(state.path()).entryList(QDir::Files).isEmpty());
}

// A loaded text waits at the end of the song until it is timed, without the word times of the
// lines before; saved so, its stamps round to the song's very end, and they come back there
// without a note about lines past the end.
TEST_F(AudioSongChanges, LinesWaitingAtTheEndComeBackAsTheyWereSaved)
{
    const QString text = WriteText(QStringLiteral("text.txt"), "Alle meine Entchen\nschwimmen auf dem See\nK\xc3\xb6pfchen in das Wasser\n");
    ASSERT_TRUE(Document.LoadTextFile(text, Prompt).Loaded);
    Document.Save();
    EXPECT_FALSE(ReadBytes(Sidecar).contains("<00:")) << "the words of a text not timed yet have no times";
    TDocument again;
    TFakePrompt quiet;
    ASSERT_TRUE(again.Open(Music, quiet).Loaded);
    EXPECT_FALSE(quiet.Messages.join(u'\n').contains(QStringLiteral("hinter dem Ende"))) << quiet.Messages.join(u'\n').toStdString();
    ExpectSameLines(TimedLines(again.Song), TimedLines(Document.Song));
}

// What works on the lines of every song works on an audio song's: a ChordPro text, the
// offset, an LRC file with word stamps, the clean-up tools; saving writes what they made.
TEST_F(AudioSongChanges, TheWorkOnLinesIsSavedAsForEverySong)
{
    const QString chordPro = WriteText(QStringLiteral("text.cho"), "{title: Entchen}\n[G]Alle meine [D]Entchen\n");
    ASSERT_TRUE(Document.LoadTextFile(chordPro, Prompt).Loaded);
    EXPECT_GE(Document.Song.LyricsLineCount(), 2u);

    const QString lrc = WriteText(QStringLiteral("import.lrc"), "[00:01.00]<00:01.00>Hal<00:01.30>lo\n[00:02.00]Welt\n");
    ASSERT_TRUE(Document.ImportLrcFile(lrc, Prompt).Imported);
    Document.ApplyLyricsOffset(-500, Prompt);
    EXPECT_EQ(TimedLines(Document.Song), (TTimedLines{{1500, "Hallo"}, {2500, "Welt"}}));
    const QStringList punctuation = Document.PunctuationRemoved();
    Document.EndStampedEdit(punctuation, Prompt);
    Document.Save();
    EXPECT_EQ(QString::fromUtf8(ReadBytes(Sidecar)),
              QStringLiteral("[ti:Entchen]\r\n[offset:+100]\r\n[re:ein anderes Programm]\r\nnoch etwas\r\n"
                             "[00:01.60]<00:01.60>Hal<00:01.90>lo\r\n[00:02.60]Welt\r\n"));
    EXPECT_THROW(Document.RebuildPrompterData(Prompt), EMidiError);
}

}  // namespace
}  // namespace kantiro::test
