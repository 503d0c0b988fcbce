// Unsaved changes, "Speichern unter", and where the file dialogs start.
#include "main_form_fixture.h"
#include "main/recovery_keeper.h"

#include <QCloseEvent>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Adds to the main window fixture what the save questions need. That is a file's bytes to compare
// before and after, a song change made the way the form makes one, and a close request whose
// answer can be read.
class UnsavedChanges : public MainFormTest {
protected:
    // Reads the whole file; a file that cannot be opened gives an empty array.
    QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // A change of the song as the lyrics offset dialog makes it.
    void ChangeSong() { Form->ChangeSong([this] { Document.ApplyLyricsOffset(-250, Form->Prompt()); }); }
    // A close event starts out accepted, so false means the form ignored it and the window stays
    // open.
    bool CloseWindow()
    {
        QCloseEvent event;
        QApplication::sendEvent(Form.get(), &event);
        return event.isAccepted();
    }
};

}  // namespace

TEST_F(UnsavedChanges, ReplacingOrClosingAChangedSongAsksAndEachAnswerDoesWhatItSays)
{
    TMainForm& form = Start();
    const QString first = SongWithLines(QStringLiteral("erstes.mid"), {"eins", "zwei"});
    const QString second = SongWithLines(QStringLiteral("zweites.mid"), {"drei"});
    ASSERT_TRUE(form.DateiOeffnen(first));
    const QByteArray untouched = FileBytes(first);
    ChangeSong();
    // The asterisk after the path marks the unsaved change.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantiro 4 - %1*").arg(first));

    // Abbrechen: the song and its change stay.
    TMessages::Script();
    // Opening the second song is refused after the save question, and that question is the only
    // one shown.
    EXPECT_FALSE(form.DateiOeffnen(second));
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Änderungen an \"erstes.mid\" speichern?")});
    EXPECT_EQ(Document.Song.MidiFileName, first);
    EXPECT_TRUE(Document.Modified());
    // Closing the window is refused as well while the change stands.
    EXPECT_FALSE(CloseWindow());

    // Verwerfen: the other song opens, the file stays as it was.
    TMessages::ScriptSaveChoices({TSaveChoice::Discard});
    ASSERT_TRUE(form.DateiOeffnen(second));
    // Discarding leaves the first file byte for byte as it was, and the new title has no asterisk.
    EXPECT_EQ(FileBytes(first), untouched);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantiro 4 - %1").arg(second));

    // Speichern: written before the next song opens.
    ChangeSong();
    // The encoding in the document's save format is taken before opening, so the written file can
    // be compared with it byte for byte.
    const std::string changed = Document.Encoded(Document.SaveFormat);
    TMessages::ScriptSaveChoices({TSaveChoice::Save});
    ASSERT_TRUE(form.DateiOeffnen(first));
    // The change was made to the second song, which was open at the time, so it is the second file
    // that has been written.
    EXPECT_EQ(FileBytes(second).toStdString(), changed);

    // Without changes the old question of ending stays; with them, the save question.
    TMessages::Script({false});
    // An unchanged song still gets the question of ending, and its scripted no keeps the window
    // open.
    EXPECT_FALSE(CloseWindow());
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Programm beenden?")});
    ChangeSong();
    TMessages::Script();
    TMessages::ScriptSaveChoices({TSaveChoice::Discard});
    // With a change, only the save question is shown, not the question of ending as well, and
    // discarding lets the window close without writing.
    EXPECT_TRUE(CloseWindow());
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Änderungen an \"erstes.mid\" speichern?")});
    EXPECT_EQ(FileBytes(first), untouched);
}

TEST_F(UnsavedChanges, SaveAsWorksOnTheNewFileFromThenOn)
{
    TMainForm& form = Start();
    const QString song = SongWithLines(QStringLiteral("lied.mid"), {"eins", "zwei"});
    ASSERT_TRUE(form.DateiOeffnen(song));
    const QByteArray original = FileBytes(song);
    ChangeSong();
    const QString copy = Dir.filePath(QStringLiteral("Kopie.mid"));
    // The scripted dialog answers with the copy and the filter for format 1.
    TFileDialogs::Script({{copy, QStringLiteral("Midi Format 1 (*.mid)")}});
    Action("MainMenu_DateiSpeichernUnter")->trigger();
    // The dialog's name field starts with the song's own name.
    EXPECT_EQ(TFileDialogs::LastStart(), QFileInfo(song).absoluteFilePath());
    // From here on the copy is the song: the title names it without an asterisk and it heads the
    // recent files.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantiro 4 - %1").arg(copy));
    EXPECT_EQ(Document.Settings.LastMidifilesList.value(0), copy);

    ChangeSong();
    QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S now writes the copy in format 1, as the filter chose, and leaves the first file
    // alone.
    EXPECT_EQ(FileBytes(copy).toStdString(), Document.Encoded(1));
    EXPECT_EQ(FileBytes(song), original);
    EXPECT_FALSE(Document.Modified());
}

TEST_F(UnsavedChanges, FileDialogsStartInTheSongsFolderElseTheLastElseTheMusicFolderNeverTheCurrentOne)
{
    TMainForm& form = Start();
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // The music folder when it exists, else the home folder.
    const QString fallback = QFileInfo(music).isDir() ? music : QDir::homePath();
    // No folder used yet: never the one the program runs in.
    Document.Settings.LastMidiPathSource.clear();
    Action("MainMenu_DateiOeffnen")->trigger();
    EXPECT_EQ(TFileDialogs::LastStart(), fallback);

    QDir(Dir.path()).mkpath(QStringLiteral("Zuletzt"));
    Document.Settings.LastMidiPathSource = Dir.filePath(QStringLiteral("Zuletzt")) + u'/';
    Action("MainMenu_DateiOeffnen")->trigger();
    // The stored path ends in a slash, and the dialog starts in the same folder given without it.
    EXPECT_EQ(TFileDialogs::LastStart(), Dir.filePath(QStringLiteral("Zuletzt")));

    QDir(Dir.path()).mkpath(QStringLiteral("Lieder"));
    const QString song = SongWithLines(QStringLiteral("Lieder/lied.mid"), {"eins"});
    ASSERT_TRUE(form.DateiOeffnen(song));
    // The last text and DKE folders point elsewhere, yet each of the three dialogs starts in the
    // loaded song's folder.
    Document.Settings.LastTextPath = Document.Settings.LastDKESourcePath = Dir.path();
    for (const char* dialog : {"MainMenu_DateiOeffnen", "MainMenu_TextLaden", "MainMenu_ImportDKE"}) {
        Action(dialog)->trigger();
        EXPECT_EQ(TFileDialogs::LastStart(), Dir.filePath(QStringLiteral("Lieder"))) << dialog;
    }
}

TEST_F(UnsavedChanges, UndoAndRedoNameTheirStepAndFollowTheKeysButNotWhileEditingOrCapturing)
{
    TMainForm& form = Start();
    const QString song = SongWithLines(QStringLiteral("lied.mid"), {"eins", "zwei", "drei"});
    ASSERT_TRUE(form.DateiOeffnen(song));
    QAction* undo = Action("MainMenu_EditUndo");
    QAction* redo = Action("MainMenu_EditRedo");
    // Right after opening there is nothing to undo, and the plain caption names no step.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig"));
    const std::string before = Document.Encoded(0);
    ChangeSong();
    EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig: Lyrics-Versatz"));
    const std::string after = Document.Encoded(0);

    // While playing: the song stops for the step and plays on from where it was.
    form.Btn_PlayClick();
    Step(1200);
    // The position before the undo, which must come back within 2 ms once playing resumes.
    const int32_t at = Player.TimePosition.load();
    QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document.Encoded(0), before);
    EXPECT_TRUE(form.IsPlaying());
    EXPECT_NEAR(Player.TimePosition.load(), at, 2);
    // Undoing back to the saved state clears the asterisk.
    EXPECT_FALSE(form.windowTitle().endsWith(u'*'));
    EXPECT_EQ(redo->text(), QStringLiteral("Wiederholen: Lyrics-Versatz"));
    form.Btn_StopClick();
    QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Document.Encoded(0), after);
    EXPECT_TRUE(form.windowTitle().endsWith(u'*'));
    QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Y redoes just as Ctrl+Shift+Z does, so undo followed by redo lands on the changed song
    // again.
    QTest::keyClick(form.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Document.Encoded(0), after);

    // The editor has its own undo; a capture is not interrupted.
    form.EditingText = true;
    // A history step is refused while the text editor is active, and below while recording, so the
    // song stays as it was.
    form.StepHistory(true);
    EXPECT_EQ(Document.Encoded(0), after);
    form.EditingText = false;
    form.Btn_RecClick();
    form.StepHistory(true);
    EXPECT_EQ(Document.Encoded(0), after);
    form.Btn_StopClick();
}

TEST_F(UnsavedChanges, ChangesAreKeptUntilSavedAndOfferedBackAtTheNextStart)
{
    TMainForm& form = Start();
    const QString song = SongWithLines(QStringLiteral("lied.mid"), {"eins", "zwei", "drei"});
    ASSERT_TRUE(form.DateiOeffnen(song));
    const QByteArray original = FileBytes(song);
    ChangeSong();
    form.Recovery->KeepNow();  // the timer's second, at once
    std::vector<TRecoveryEntry> kept = form.Recovery->Folder().Entries();
    // One kept entry, recorded under the path of the song it belongs to.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].OriginalPath, song);

    // The program ends without saving (as a crash would leave it); a new start offers the song.
    TDocument next;
    // A second window over a fresh document with its own output and player, but the same settings
    // and store, as the next start would have them.
    next.Settings = Document.Settings;
    TRecordingMidiOutput output(Clock);
    TMidiPlayer player(output, Clock);
    TMainForm again(next, *Store, player, nullptr);
    QString offered;
    // Queued before OfferRecovery so it runs while the recovery dialog is up; it reads the first
    // entry and presses Btn_Open.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->findChild<QListWidget*>(QStringLiteral("RecoveryList"))->item(0)->text();
        dialog->findChild<QPushButton*>(QStringLiteral("Btn_Open"))->click();
    });
    again.OfferRecovery();
    EXPECT_TRUE(offered.startsWith(song + QStringLiteral(" – geändert "))) << offered.toStdString();
    EXPECT_EQ(next.Song.MidiFileName, song);
    EXPECT_TRUE(next.Modified());
    // The reopened song carries the kept change, here the shifted position of the second lyric.
    EXPECT_EQ(next.Song.LyricsArray[1].SongPosition, Document.Song.LyricsArray[1].SongPosition);
    EXPECT_EQ(FileBytes(song), original);  // untouched until saved
    again.findChild<QAction*>(QStringLiteral("MainMenu_DateiSpeichern"))->trigger();
    EXPECT_TRUE(again.Recovery->Folder().Entries().empty());  // saved: nothing kept any more
    EXPECT_NE(FileBytes(song), original);
}
