// The tempo and the transposition dialogs.
#include "dialog_fixture.h"

#include "dialogs/edit_tempo_form.h"
#include "dialogs/edit_transpose_form.h"

#include "song/song_test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Each test starts the main window with its dialogs and opens a song built by SongWithTempo. The
// dialogs' controls are then read by object name through In, which records a failure when a name
// is not found.
class EditDialogs : public DialogTest {
protected:
    QWidget* Tempo() { return Dialogs->EditTempoForm; }
    QWidget* Transpose() { return Dialogs->EditTransposeForm; }
    // The transposition amount spin box; the tests step it or set it while the dialog is open.
    QSpinBox* Amount() { return In<QSpinBox>(Transpose(), "Transpose_UpDown"); }

    // The notes of channels 1 and 2 as they sound, in list order.
    std::vector<int> Notes()
    {
        std::vector<int> notes;
        // Only note-on commands 0x90 and 0x91 of the first track are taken, with their first data
        // byte, the note number. The note-offs on 0x80 and 0x81 and the controller events are left
        // out.
        for (PtrMidiEvent e : kantiro::test::EventsOf(Document.Song.MidiTrack[0]))
            if (e->Command == 0x90 || e->Command == 0x91)
                notes.push_back(e->Value[0]);
        return notes;
    }
    QStringList ListLines()
    {
        QStringList lines;
        // The rows are trimmed, so comparisons do not depend on spaces around the displayed text.
        auto* list = Find<QListWidget>("TextList");
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text().trimmed());
        return lines;
    }
};

}  // namespace

TEST_F(EditDialogs, TempoChangesAccumulateFromTheSongAsOpenedAndLockTheTransposition)
{
    // The song has 500000 microseconds per quarter, which is 120 per minute. The dialog shows that
    // tempo with a difference of +0, and while it is open the transposition entry is disabled.
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("tempo.mid"), {"eins", "zwei", "drei"}));
    Action("MainMenu_EditTempo")->trigger();
    ASSERT_TRUE(Tempo()->isVisible());
    EXPECT_EQ(In<QLineEdit>(Tempo(), "E_Tempo")->text(), QStringLiteral("120"));
    EXPECT_EQ(In<QLineEdit>(Tempo(), "E_TempoDiff")->text(), QStringLiteral("+0"));
    EXPECT_FALSE(Action("MainMenu_EditTranspose")->isEnabled());

    auto* difference = In<QSpinBox>(Tempo(), "Tempo_UpDown");
    EXPECT_EQ(difference->minimum(), -40);
    EXPECT_EQ(difference->maximum(), 40);
    // Ten steps show +10. OK then applies 120 + 10 = 130, and 60000000 / 130 gives 461538
    // microseconds per quarter once the fraction is dropped.
    difference->stepBy(10);
    EXPECT_EQ(In<QLineEdit>(Tempo(), "E_TempoDiff")->text(), QStringLiteral("+10"));
    // The list and the current line are moved to 2 first, so the check after OK shows that
    // applying the tempo returns to the start.
    form.SetTextListIndex(2);
    form.CurrentLine = 2;
    In<QPushButton>(Tempo(), "Btn_OK")->click();
    EXPECT_FALSE(Tempo()->isVisible());
    EXPECT_TRUE(Action("MainMenu_EditTranspose")->isEnabled());
    EXPECT_EQ(Document.Song.TempoArray[0].Tempo, 130);
    EXPECT_EQ(Document.Song.TempoArray[0].TempoLongInt, 461538);
    EXPECT_EQ(form.CurrentLine, 0);  // back at the start
    EXPECT_EQ(Find<QLabel>("L_SongPosition")->toolTip(), QStringLiteral("Tempo: 130"));

    // Opened again: the tempo as loaded, the change as applied; -5 from the song as opened.
    Action("MainMenu_EditTempo")->trigger();
    // The field shows the tempo as opened, 120, not the applied 130, so a difference of -5 yields
    // 115 rather than 125.
    EXPECT_EQ(In<QLineEdit>(Tempo(), "E_Tempo")->text(), QStringLiteral("120"));
    difference->setValue(-5);
    EXPECT_EQ(In<QLineEdit>(Tempo(), "E_TempoDiff")->text(), QStringLiteral("-5"));
    In<QPushButton>(Tempo(), "Btn_OK")->click();
    EXPECT_EQ(Document.Song.TempoArray[0].Tempo, 115);

    // Abbrechen applies nothing, and the dialog opens again with the change that is applied.
    Action("MainMenu_EditTempo")->trigger();
    // Cancel drops the 20; reopening then shows -5, the last difference that was applied.
    difference->setValue(20);
    In<QPushButton>(Tempo(), "Btn_Cancel")->click();
    EXPECT_EQ(Document.Song.TempoArray[0].Tempo, 115);
    Action("MainMenu_EditTempo")->trigger();
    EXPECT_EQ(difference->value(), -5);
    In<QPushButton>(Tempo(), "Btn_Cancel")->click();
    // A new song resets the dialog.
    TMessages::ScriptSaveChoices({TSaveChoice::Discard});
    // With the save prompt answered Discard, opening another song empties the tempo field and sets
    // the difference back to 0.
    form.DateiOeffnen(SongWithTempo(QStringLiteral("neu.mid"), {"eins"}));
    EXPECT_EQ(difference->value(), 0);
    EXPECT_TRUE(In<QLineEdit>(Tempo(), "E_Tempo")->text().isEmpty());
}

TEST_F(EditDialogs, TempoThatWouldFallToZeroIsRefusedAndTheSongStays)
{
    TMainForm& form = StartWithDialogs();
    // 6000000 microseconds a quarter is 10 per minute, so -10 would reach 0. The message appears,
    // the tempo is kept, and the dialog stays open with transposition still locked.
    form.DateiOeffnen(SongWithTempo(QStringLiteral("langsam.mid"), {"eins"}, 6000000));  // 10 per minute
    Action("MainMenu_EditTempo")->trigger();
    In<QSpinBox>(Tempo(), "Tempo_UpDown")->setValue(-10);
    In<QPushButton>(Tempo(), "Btn_OK")->click();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Das Tempo kann nicht auf 0 Schläge pro Minute gesenkt werden!"));
    EXPECT_EQ(Document.Song.TempoArray[0].TempoLongInt, 6000000);
    EXPECT_TRUE(Tempo()->isVisible());  // open for a smaller change
    EXPECT_FALSE(Action("MainMenu_EditTranspose")->isEnabled());
}

TEST_F(EditDialogs, ASongStartedWhileTheTempoDialogIsOpenStopsForTheChange)
{
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("tempo.mid"), {"eins", "zwei"}));
    Action("MainMenu_EditTempo")->trigger();
    form.Btn_PlayClick();  // the transport keys reach the player wherever the focus is
    Step(2500);
    In<QSpinBox>(Tempo(), "Tempo_UpDown")->setValue(30);
    // OK while playing stops the song at position 0 and applies 120 + 30 = 150; afterwards the
    // tempo entry is enabled again.
    In<QPushButton>(Tempo(), "Btn_OK")->click();
    EXPECT_FALSE(form.IsPlaying());
    EXPECT_EQ(Player.TimePosition.load(), 0);
    EXPECT_EQ(Document.Song.TempoArray[0].Tempo, 150);
    EXPECT_TRUE(Action("MainMenu_EditTempo")->isEnabled());
}

TEST_F(EditDialogs, TranspositionIsHeardAtOnceWhilePlayingAndCancelReturnsToTheSongAsLoaded)
{
    TMainForm& form = StartWithDialogs();
    // The first lyric line holds the chords Am and G, the second plain text.
    form.DateiOeffnen(SongWithTempo(QStringLiteral("akkorde.mid"), {"Am   G", "Ein Text"}));
    const std::vector<int> loaded = Notes();
    form.Btn_PlayClick();
    Step(3000);
    Action("MainMenu_EditTranspose")->trigger();
    ASSERT_TRUE(Transpose()->isVisible());
    EXPECT_FALSE(Action("MainMenu_EditTempo")->isEnabled());
    EXPECT_TRUE(In<QCheckBox>(Transpose(), "CB_LyricsOnly")->isEnabled());
    // On opening, lyrics-only is available and flat spelling is chosen.
    EXPECT_TRUE(In<QRadioButton>(Transpose(), "RB_Flat")->isChecked());

    // Two steps turn Am G into Bm A, both in the list and in the song's first lyric event, while
    // playback goes on.
    Amount()->stepBy(2);
    EXPECT_EQ(In<QLineEdit>(Transpose(), "E_Transpose")->text(), QStringLiteral("+2"));
    EXPECT_TRUE(form.IsPlaying());
    EXPECT_GT(Player.TimePosition.load(), 2900);  // plays on from where it was
    EXPECT_EQ(ListLines().first(), QStringLiteral("Bm   A"));
    EXPECT_EQ(kantiro::test::LyricEventsOf(Document.Song)[0].second.substr(0, 6), "Bm   A");
    // Intelligent in mode 1: channel 1 (range 6) and channel 2 (range 5) move up by 2.
    EXPECT_EQ(Notes()[0], loaded[0] + 2);
    EXPECT_EQ(Notes()[1], loaded[1] + 2);

    // Stopping and playing again leaves the tempo locked while the dialog is open.
    form.Btn_StopClick();
    EXPECT_FALSE(Action("MainMenu_EditTempo")->isEnabled());
    form.Btn_PlayClick();

    // Lyrics-only disables the intelligent option and the modes and restores the loaded notes,
    // while the list keeps Bm A.
    In<QCheckBox>(Transpose(), "CB_LyricsOnly")->click();
    EXPECT_FALSE(In<QCheckBox>(Transpose(), "CB_Intelligent")->isEnabled());
    EXPECT_FALSE(In<QGroupBox>(Transpose(), "GB_Modes")->isEnabled());
    EXPECT_EQ(Notes(), loaded);  // the music back as loaded, the chords still moved
    EXPECT_EQ(ListLines().first(), QStringLiteral("Bm   A"));

    // Cancel returns the list, the notes and the amount to the song as loaded and leaves playback
    // running. The tempo entry is enabled again only after stopping.
    In<QPushButton>(Transpose(), "Btn_Cancel")->click();
    EXPECT_FALSE(Transpose()->isVisible());
    EXPECT_EQ(ListLines(), (QStringList{"Am   G", "Ein Text"}));
    EXPECT_EQ(Notes(), loaded);
    EXPECT_EQ(Amount()->value(), 0);
    EXPECT_TRUE(form.IsPlaying());
    form.Btn_StopClick();
    EXPECT_TRUE(Action("MainMenu_EditTempo")->isEnabled());
}

TEST_F(EditDialogs, OkKeepsTheTranspositionAndLocksTheTextAfterIntelligentMusic)
{
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("akkorde.mid"), {"Am   G", "Ein Text"}));
    const std::vector<int> loaded = Notes();

    // Lyrics only: the transposed chords become the new text, the amount goes back to 0.
    Action("MainMenu_EditTranspose")->trigger();
    // Lyrics-only with sharps at +1 turns Am G into A#m G#, which is written into the text copy,
    // and leaves the notes unchanged. The dialog then reopens at +0.
    In<QCheckBox>(Transpose(), "CB_LyricsOnly")->click();
    In<QRadioButton>(Transpose(), "RB_Sharp")->click();
    Amount()->setValue(1);
    In<QPushButton>(Transpose(), "Btn_OK")->click();
    EXPECT_EQ(ListLines().first(), QStringLiteral("A#m  G#"));
    EXPECT_EQ(Document.Song.LyricsArrayCopy[0].Text.trimmed(), QStringLiteral("A#m  G#"));
    EXPECT_EQ(Notes(), loaded);
    Action("MainMenu_EditTranspose")->trigger();
    EXPECT_EQ(In<QLineEdit>(Transpose(), "E_Transpose")->text(), QStringLiteral("+0"));

    // Music with it, intelligently: the notice, and the text stays as it is until reopened.
    In<QCheckBox>(Transpose(), "CB_LyricsOnly")->click();
    // With lyrics-only turned off, -2 moves the music as well: the notes drop by 2 and the
    // intelligent transposition notice is shown.
    Amount()->setValue(-2);
    Transpose()->move(50, 60);
    In<QPushButton>(Transpose(), "Btn_OK")->click();
    EXPECT_EQ(TMessages::Shown().last(), TMessages::ForDisplay(IntelligentTranspositionNotice()));
    EXPECT_EQ(Notes()[0], loaded[0] - 2);
    // After this transposition each listed text editing entry of the main and popup menus is
    // disabled.
    for (const char* entry : {"MainMenu_TextEdit", "MainMenu_TextEditWithMTC", "MainMenu_TextExtractChords",
                              "MainMenu_TextExtractPunctuation", "MainMenu_TextOffset", "PopupMenu_TextEdit",
                              "PopupMenu_TextEditWithMTC"})
        EXPECT_FALSE(Action(entry)->isEnabled()) << entry;
    EXPECT_EQ(Amount()->value(), -2);  // the next opening starts from it
    EXPECT_TRUE(Action("MainMenu_EditTempo")->isEnabled());
    // Its place is kept for the next start.
    EXPECT_EQ(Store->RawValue(QStringLiteral("TransposeFormLeft")).toInt(), 50);
    EXPECT_EQ(Store->RawValue(QStringLiteral("TransposeFormTop")).toInt(), 60);

    TMessages::ScriptSaveChoices({TSaveChoice::Discard});
    form.DateiOeffnen(SongWithTempo(QStringLiteral("ohne.mid"), {"Nur Text"}));
    // Opening a new song enables text editing again and reopens the dialog at an amount of 0.
    EXPECT_TRUE(Action("PopupMenu_TextEdit")->isEnabled());
    EXPECT_TRUE(Action("MainMenu_TextEdit")->isEnabled());
    Action("MainMenu_EditTranspose")->trigger();
    EXPECT_EQ(Amount()->value(), 0);
    // For this song the lyrics-only choice, both spellings and the target key label are disabled.
    for (const char* choice : {"CB_LyricsOnly", "RB_Sharp", "RB_Flat"})
        EXPECT_FALSE(In<QWidget>(Transpose(), choice)->isEnabled()) << choice;
    EXPECT_FALSE(In<QLabel>(Transpose(), "L_ZielTonart")->isEnabled());
}
