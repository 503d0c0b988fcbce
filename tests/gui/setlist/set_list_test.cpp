// The set list in the main window: the panel, the next and previous song, and the stage view.
#include "main_form_fixture.h"

#include "setlist/set_list_navigator.h"
#include "setlist/set_list_panel.h"
#include "stageview/stage_form.h"
#include "stageview/stage_frame.h"

#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Dir, Document, Form, Start, Action, Step, Store and WaitUntil come from MainFormTest.
class SetListTest : public MainFormTest {
protected:
    // An evening of three songs, the second of which is missing.
    QString Evening()
    {
        SongWithLines(QStringLiteral("eins.mid"), {"Eins erste Zeile", "Eins zweite Zeile"});
        SongWithLines(QStringLiteral("drei.mid"), {"Drei erste Zeile"});
        // zwei.mid is never written, so its entry is the missing one. Entries are relative names,
        // and the songs resolve against the list's folder.
        QFile list(Dir.filePath(QStringLiteral("abend.m3u8")));
        list.open(QIODevice::WriteOnly);
        list.write("#EXTM3U\n# Pause nach dem zweiten Lied\neins.mid\nzwei.mid\ndrei.mid\n");
        // The QFile is closed by its destructor after the name is taken for the return value, so
        // the bytes are on disk before the caller opens the list.
        return list.fileName();
    }
    TSetListPanel& Panel() { return *Form->SetListPanel; }
    // The file name of the song the main window currently has loaded.
    QString Open() const { return Document.Song.MidiFileName; }
    void WaitForSummaries()
    {
        // Summaries arrive after opening, so this polls until rows 1 and 2 have one. ASSERT_TRUE
        // here returns only from this helper, not from the calling test.
        ASSERT_TRUE(WaitUntil([this] { return Panel().Summary(2) != nullptr && Panel().Summary(1) != nullptr; }));
    }
};

}  // namespace

TEST_F(SetListTest, ASetListOpensWithItsFirstSongAndNextPassesOverAMissingOne)
{
    TMainForm& form = Start();
    // Opening a list loads the list into the panel and opens its first playable song.
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    EXPECT_TRUE(Panel().isVisibleTo(&form));
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("eins.mid")));
    WaitForSummaries();
    auto* table = Panel().findChild<QTreeWidget*>(QStringLiteral("SetListTable"));
    ASSERT_EQ(table->topLevelItemCount(), 3);
    // Column 1 holds the title, taken from the file name without its extension.
    EXPECT_EQ(table->topLevelItem(1)->text(1), QStringLiteral("zwei"));
    EXPECT_FALSE(Panel().Playable(1));
    EXPECT_EQ(Panel().ProblemOf(1), QStringLiteral("Die Datei fehlt."));
    EXPECT_TRUE(table->topLevelItem(1)->font(1).italic());
    // NextTitle already passes over the missing zwei and names drei.
    EXPECT_EQ(form.SetLists->NextTitle(), QStringLiteral("drei"));

    Action("MainMenu_NextTitle")->trigger();
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("drei.mid")));
    EXPECT_EQ(Panel().Current(), 2);
    // The status bar names the skipped entry together with its problem.
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Übersprungen: zwei (Die Datei fehlt.)"));
    Action("MainMenu_NextTitle")->trigger();  // the end of the list
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("drei.mid")));
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Kein weiterer Titel in der Setliste."));
    // Previous from drei passes over zwei again and lands on eins.
    Action("MainMenu_PreviousTitle")->trigger();
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("eins.mid")));
}

TEST_F(SetListTest, WhilePlayingTheChangeNeedsASecondPressAndTakesTheSongPreparedMeanwhile)
{
    TMainForm& form = Start();
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    WaitForSummaries();
    form.Btn_PlayClick();
    // Playback runs for 500 ms, so IsPlaying is true before the first press.
    Step(500);
    ASSERT_TRUE(form.IsPlaying());
    Action("MainMenu_NextTitle")->trigger();
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("eins.mid")));  // a stray press cuts nothing
    EXPECT_TRUE(form.IsPlaying());
    // The first press only sets a notice naming the next title. The second press changes the song
    // and leaves it stopped.
    EXPECT_EQ(form.SetLists->Notice(), QStringLiteral("Nochmal drücken: nächster Titel drei"));
    Action("MainMenu_NextTitle")->trigger();
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("drei.mid")));
    EXPECT_FALSE(form.IsPlaying());  // ready to play, not playing
    EXPECT_TRUE(form.SetLists->Notice().isEmpty());
}

TEST_F(SetListTest, UnsavedChangesAreAskedAboutBeforeTheNextSongAndAbbrechenKeepsTheSong)
{
    TMainForm& form = Start();
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    WaitForSummaries();
    // ChangeSong wraps the edit, so Document counts as modified afterwards.
    form.ChangeSong([&] { Document.ApplyLyricsOffset(-300, form.Prompt()); });
    // Script() begins recording the messages shown, which are read back below.
    TMessages::Script();
    Action("MainMenu_NextTitle")->trigger();
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Änderungen an \"eins.mid\" speichern?")});
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("eins.mid")));
    EXPECT_TRUE(Document.Modified());
    EXPECT_EQ(Panel().Current(), 0);
}

TEST_F(SetListTest, EntfRemovesFromTheListOnlyAndTheOpenSongIsAddedAtTheEnd)
{
    TMainForm& form = Start();
    const QString list = Evening();
    const QByteArray onDisk = [&] {
        QFile file(list);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    ASSERT_TRUE(form.DateiOeffnen(list));
    WaitForSummaries();
    auto* table = Panel().findChild<QTreeWidget*>(QStringLiteral("SetListTable"));
    table->setCurrentItem(table->topLevelItem(1));
    // Delete removes row 1 from the list only. Current stays 0 because the removed row comes after
    // the open song.
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(Panel().List().Entries.size(), 2u);
    EXPECT_EQ(Panel().Current(), 0);
    EXPECT_TRUE(Panel().Modified());
    QFile file(list);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), onDisk);  // the file changes only when the list is saved

    // Add appends the open song eins, making the list eins, drei, eins.
    Action("MainMenu_SetListAdd")->trigger();
    EXPECT_EQ(Panel().List().Entries.back().FilePath, Dir.filePath(QStringLiteral("eins.mid")));
    const QString saved = Dir.filePath(QStringLiteral("neu.m3u8"));
    // The scripted answer stands in for the save dialog, so no dialog opens and the list goes to
    // neu.m3u8.
    TFileDialogs::Script({{saved, {}}});
    Action("MainMenu_SetListSaveAs")->trigger();
    const TSetList again = ReadSetList(saved);
    ASSERT_EQ(again.Entries.size(), 3u);
    // Entry 1 is drei because zwei was removed from the list.
    EXPECT_EQ(again.Entries[1].FilePath, Dir.filePath(QStringLiteral("drei.mid")));
}

TEST_F(SetListTest, TheStageViewShowsTheLineOfTheSongTimeAndTheNextTitle)
{
    TMainForm& form = Start();
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    WaitForSummaries();
    Action("MainMenu_StageView")->trigger();
    auto* stage = form.findChild<TStageForm*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isVisible());
    // The menu entry is checked while the stage window is shown.
    EXPECT_TRUE(Action("MainMenu_StageView")->isChecked());
    form.Btn_PlayClick();
    Step(2500);  // the second line starts at 2 s
    // Called directly so the stage window takes the current position now, without waiting for the
    // display timer.
    form.DisplayTimerTimer();
    QStringList sung;
    for (const TStageItem& item : stage->Shown())
        if (item.Part == TStagePart::Sung)
            sung.append(item.Text);
    EXPECT_EQ(sung.join(u' '), QStringLiteral("Eins zweite Zeile"));
    form.Btn_StopClick();
    Action("MainMenu_StageView")->trigger();
    EXPECT_FALSE(stage->isVisible());
    // The width is read back from the settings store after the window is hidden.
    EXPECT_GT(Store->RawValue(QStringLiteral("StageWidth")).toInt(), 0);  // its place is kept
}

TEST_F(SetListTest, ARowDraggedElsewhereReordersTheListAndPrintingShowsTheEvening)
{
    TMainForm& form = Start();
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    WaitForSummaries();
    auto* table = Panel().findChild<QTreeWidget*>(QStringLiteral("SetListTable"));
    // What the view does with a row dragged to the top: it takes it out and puts it in there.
    QTreeWidgetItem* last = table->takeTopLevelItem(2);
    table->insertTopLevelItem(0, last);
    ASSERT_TRUE(WaitUntil([this] { return Panel().List().Entries[0].FilePath == Dir.filePath(QStringLiteral("drei.mid")); }));
    // After the move the order is drei, eins, zwei, so eins moves from row 0 to row 1 and the
    // numbers in column 0 are redone.
    EXPECT_EQ(Panel().Current(), 1);  // the open song keeps its mark
    EXPECT_EQ(table->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(form.SetLists->NextTitle(), QString());  // "eins" is now followed by the missing one only

    const QString html = Panel().PrintableHtml();
    for (const char* expected : {"drei", "eins", "Die Datei fehlt.", "Gesamtlänge: "})
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected;
    // The printed evening follows the list's new order.
    EXPECT_LT(html.indexOf(QStringLiteral("drei")), html.indexOf(QStringLiteral("eins")));
}

TEST_F(SetListTest, AChangedListIsMarkedSavedByCtrlShiftSAndAskedAboutBeforeAnotherListAndOnQuitting)
{
    TMainForm& form = Start();
    const QString list = Evening();
    ASSERT_TRUE(form.DateiOeffnen(list));
    WaitForSummaries();
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Setliste – abend"));
    auto* table = Panel().findChild<QTreeWidget*>(QStringLiteral("SetListTable"));
    table->setCurrentItem(table->topLevelItem(1));
    QTest::keyClick(table, Qt::Key_Delete);
    // The title is the list file's base name, and a trailing * marks unsaved changes.
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Setliste – abend*"));

    // "Setliste speichern" writes the list's own file.
    ASSERT_EQ(Action("MainMenu_SetListSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    Action("MainMenu_SetListSave")->trigger();
    EXPECT_EQ(ReadSetList(list).Entries.size(), 2u);
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Setliste – abend"));

    // Another list, or the end of the program, asks first; "Abbrechen" keeps everything.
    Action("MainMenu_SetListAdd")->trigger();
    QFile other(Dir.filePath(QStringLiteral("andere.m3u8")));
    other.open(QIODevice::WriteOnly);
    other.write("drei.mid\n");
    other.close();
    TMessages::Script();
    TMessages::ScriptSaveChoices({TSaveChoice::Cancel});
    // Cancel on the save question makes DateiOeffnen return false and leaves the three-entry list
    // in place.
    EXPECT_FALSE(form.DateiOeffnen(other.fileName()));
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Änderungen an der Setliste \"abend.m3u8\" speichern?")});
    EXPECT_EQ(Panel().List().Entries.size(), 3u);
    TMessages::ScriptSaveChoices({TSaveChoice::Cancel});
    // Cancel on quitting makes close() return false and keeps the list marked as changed.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(Panel().Modified());

    // Saved under another name, the list goes by that name, also in print.
    TFileDialogs::Script({{Dir.filePath(QStringLiteral("samstag.m3u8")), {}}});
    Action("MainMenu_SetListSaveAs")->trigger();
    EXPECT_EQ(Panel().windowTitle(), QStringLiteral("Setliste – samstag"));
    // The printable page starts with the list's current name as a heading.
    EXPECT_TRUE(Panel().PrintableHtml().startsWith(QStringLiteral("<h2>samstag</h2>")));
    TMessages::Script({true});
    EXPECT_TRUE(form.close());
}

TEST_F(SetListTest, TheListsOwnTitlesNameItsSongs)
{
    TMainForm& form = Start();
    Evening();
    QFile list(Dir.filePath(QStringLiteral("titel.m3u8")));
    list.open(QIODevice::WriteOnly);
    // The EXTINF line gives a length of 12 and a title for the entry that follows it, eins.mid.
    // The list has only two entries.
    list.write("#EXTM3U\n#EXTINF:12,Zugabe: Eins\neins.mid\ndrei.mid\n");
    list.close();
    ASSERT_TRUE(form.DateiOeffnen(list.fileName()));
    ASSERT_TRUE(WaitUntil([this] { return Panel().Summary(1) != nullptr; }));
    EXPECT_EQ(Panel().TitleOf(0), QStringLiteral("Zugabe: Eins"));
    EXPECT_EQ(Panel().TitleOf(1), QStringLiteral("drei"));
    form.SetLists->Step(1);
    // drei is the last entry, so nothing follows it.
    EXPECT_EQ(form.SetLists->NextTitle(), QString());
    form.SetLists->Step(-1);
    EXPECT_EQ(form.SetLists->NextTitle(), QStringLiteral("drei"));
    EXPECT_TRUE(Panel().PrintableHtml().contains(QStringLiteral("Zugabe: Eins")));
    // Saved again, the list keeps its own title for the song.
    TFileDialogs::Script({{list.fileName(), {}}});
    Action("MainMenu_SetListSaveAs")->trigger();
    // Saving again writes the EXTINF title back for entry 0.
    EXPECT_EQ(ReadSetList(list.fileName()).Entries[0].Title, QStringLiteral("Zugabe: Eins"));
}

TEST_F(SetListTest, OnStageTheNextSongAsksNothingAndTheChangesComeBackWithTheirSong)
{
    TMainForm& form = Start();
    const QString eins = Dir.filePath(QStringLiteral("eins.mid"));
    ASSERT_TRUE(form.DateiOeffnen(Evening()));
    WaitForSummaries();
    const QByteArray onDisk = [&] {
        QFile file(eins);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    Action("MainMenu_StageView")->trigger();
    form.ChangeSong([&] { Document.ApplyLyricsOffset(-300, form.Prompt()); });
    // The second line comes 300 ms (288 ticks) later; the first stays where opening puts it.
    const auto secondLine = [](const TSong& song) { return song.LyricsArray.at(1).SongPosition; };
    // The second line starts at tick 1920 and, after the offset, at 1920 + 288.
    ASSERT_EQ(secondLine(Document.Song), 1920 + 288);
    TMessages::Script();

    // With the stage view open, the step asks nothing. Row 0 gets a trailing " *" because eins was
    // left with changes.
    form.SetLists->Step(1);
    EXPECT_EQ(Open(), Dir.filePath(QStringLiteral("drei.mid")));
    EXPECT_TRUE(TMessages::Shown().isEmpty()) << TMessages::Shown().join(u'|').toStdString();
    auto* table = Panel().findChild<QTreeWidget*>(QStringLiteral("SetListTable"));
    EXPECT_TRUE(table->topLevelItem(0)->text(1).endsWith(QStringLiteral(" *")));

    // Back on eins the changes return: the document is still modified, the line keeps its shifted
    // tick, and the mark goes away because the song is open again.
    form.SetLists->Step(-1);
    EXPECT_EQ(Open(), eins);
    EXPECT_TRUE(Document.Modified());
    EXPECT_EQ(secondLine(Document.Song), 1920 + 288);
    // The encoded song is kept so the bytes written on quitting can be compared with it.
    const std::string changed = Document.Encoded(Document.SaveFormat);
    EXPECT_FALSE(table->topLevelItem(0)->text(1).endsWith(QStringLiteral(" *")));

    // Left again and the program ends: the question comes once, for that song.
    form.SetLists->Step(1);
    EXPECT_TRUE(TMessages::Shown().isEmpty());
    // The stage window is closed before the main window.
    form.findChild<TStageForm*>()->close();
    // Choosing Save writes eins.mid, so the file differs from before and matches the encoded
    // changes.
    TMessages::ScriptSaveChoices({TSaveChoice::Save});
    EXPECT_TRUE(form.close());
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Änderungen an \"eins.mid\" speichern?")});
    QFile file(eins);
    file.open(QIODevice::ReadOnly);
    const QByteArray saved = file.readAll();
    EXPECT_NE(saved, onDisk);
    EXPECT_EQ(saved.toStdString(), changed);
}
