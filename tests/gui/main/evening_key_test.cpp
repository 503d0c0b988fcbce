// The evening's key: moved live by the menu (as by keys, pedals and the band page), shown in
// the chords of the list, sounding in the notes from the next one on, set by the set list's
// entry, and never written into the song.
#include "main_form_fixture.h"

#include "setlist/set_list_panel.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

class EveningKey : public MainFormTest {
protected:
    QString Row(int row) { return Find<QListWidget>("TextList")->item(row)->text(); }
    // The note numbers of the note-ons sent so far.
    std::vector<int> NotesSent() const
    {
        std::vector<int> notes;
        for (const auto& message : Output.Messages())
            if (message.Bytes.size() == 3 && (message.Bytes[0] & 0xF0) == 0x90 && message.Bytes[2] > 0)
                notes.push_back(message.Bytes[1]);
        return notes;
    }
};

}  // namespace

TEST_F(EveningKey, MovesTheChordsAndTheNotesButNotTheSong)
{
    const QString song = SongWithLines(QStringLiteral("lied.mid"), {"G       D7", "Alle meine Entchen"});
    const QByteArray before = [&] { QFile f(song); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    Start();
    ASSERT_TRUE(Form->DateiOeffnen(song));
    ASSERT_EQ(Find<QListWidget>("TextList")->count(), 2);
    ASSERT_EQ(Row(0), QStringLiteral("G       D7"));
    Action("MainMenu_KeyUp")->trigger();
    Action("MainMenu_KeyUp")->trigger();
    EXPECT_EQ(Form->EveningKey(), 2);
    EXPECT_EQ(Row(0), QStringLiteral("A       E7"));
    EXPECT_EQ(Row(1), QStringLiteral("Alle meine Entchen"));
    EXPECT_EQ(Document.Song.LyricsArray[0].Text.trimmed(), QStringLiteral("G       D7"));
    EXPECT_FALSE(Document.Modified());

    Find<QPushButton>("Btn_Play")->click();
    ASSERT_TRUE(Player.Playing.load());
    Step(2100);  // the note comes with the second line, a bar in
    EXPECT_EQ(NotesSent(), std::vector<int>{62});  // the song's C sounds as D
    Form->Btn_StopClick();

    for (int i = 0; i < 20; ++i)
        Action("MainMenu_KeyDown")->trigger();
    EXPECT_EQ(Form->EveningKey(), -6);
    Action("MainMenu_KeyReset")->trigger();
    EXPECT_EQ(Form->EveningKey(), 0);
    EXPECT_EQ(Row(0), QStringLiteral("G       D7"));
    QFile file(song);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(EveningKey, TheSetListEntryCarriesItAndPlusAndMinusMoveIt)
{
    SongWithLines(QStringLiteral("eins.mid"), {"C       G7", "Erste Zeile"});
    SongWithLines(QStringLiteral("zwei.mid"), {"Zweite Zeile"});
    const QString list = WriteFile(QStringLiteral("abend.m3u8"), "#EXTKANTIRO:transpose=+3,tempo=90\neins.mid\nzwei.mid\n");
    Start();
    ASSERT_TRUE(Form->DateiOeffnen(list));
    EXPECT_EQ(Form->EveningKey(), 3);
    EXPECT_EQ(Player.LiveTempo(), 90);
    EXPECT_EQ(Row(0), QStringLiteral("Eb      Bb7"));

    auto* table = Find<QTreeWidget>("SetListTable");
    ASSERT_NE(table, nullptr);
    table->setCurrentItem(table->topLevelItem(0));
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    QApplication::sendEvent(table, &minus);
    EXPECT_EQ(Form->SetListPanel->List().Entries[0].Evening.Transpose, 2);
    EXPECT_TRUE(Form->SetListPanel->Modified());
    EXPECT_EQ(Form->EveningKey(), 2);  // the entry that plays follows at once
    EXPECT_EQ(Row(0), QStringLiteral("D       A7"));
    EXPECT_TRUE(table->topLevelItem(0)->text(4).contains(QStringLiteral("(+2)")));
    EXPECT_TRUE(table->topLevelItem(0)->text(3).contains(QStringLiteral("(90 %)")));

    // The next song comes in its own key.
    ASSERT_TRUE(Form->DateiOeffnen(Dir.filePath(QStringLiteral("zwei.mid"))));
    EXPECT_EQ(Form->EveningKey(), 0);
    EXPECT_EQ(Player.LiveTempo(), 100);
}
