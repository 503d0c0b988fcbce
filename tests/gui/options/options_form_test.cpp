// The options dialog.
#include "dialog_fixture.h"

#include "options/options_form.h"
#include "stageview/stage_form.h"

#include "band_server.h"

#include "song/song_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Works inside the options dialog that the main menu opens. Its helpers find the controls, read
// the lists, choose in the boxes and look at what has been written to the settings store.
class Options : public DialogTest {
protected:
    QWidget* Dialog() { return Dialogs->OptionsForm; }
    template <typename T = QWidget>
    T* Control(const char* name)
    {
        return In<T>(Dialog(), name);
    }
    bool PageShown(const char* name)
    {
        auto* pages = Control<QTabWidget>("OptionsPages");
        // A page counts as shown when its tab is visible in OptionsPages.
        return pages->isTabVisible(pages->indexOf(Control(name)));
    }
    QStringList Entries(const char* list)
    {
        QStringList entries;
        for (int i = 0; i < Control<QListWidget>(list)->count(); ++i)
            entries.append(Control<QListWidget>(list)->item(i)->text());
        return entries;
    }
    void Choose(const char* comboBox, int index)
    {
        auto* box = Control<QComboBox>(comboBox);
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to run the dialog's reaction.
        Q_EMIT box->activated(index);
    }
    // Whether a key has been written at all, which tells an untouched setting from one stored with
    // its default.
    bool Stored(const char* name) { return Store->KeyInReg(QString::fromLatin1(name)); }
    QString StoredText(const char* name) { return Store->RawValue(QString::fromLatin1(name)).toString(); }
    int PrompterEvents()
    {
        // Counts the events of the song's prompter track, to see whether the prompter data was
        // rebuilt.
        return static_cast<int>(kantiro::test::EventsOf(Document.Song.PrompterTrack()).size());
    }
};

}  // namespace

TEST_F(Options, OpensWithTheSettingsAndShowsThePrompterPageOnlyWithTheFormat)
{
    Document.Settings.UseGermanChordNames = true;
    Document.Settings.CopyrightString = QStringLiteral("(c) Band");
    Document.Settings.ZeiloMidiChannel = 3;
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    ASSERT_TRUE(Dialog()->isVisible());
    EXPECT_TRUE(Control<QCheckBox>("CB_UseGermanChordNames")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("E_CopyrightString")->text(), QStringLiteral("(c) Band"));
    // Channel 3 as set shows as "4", because the box counts channels from 1.
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloMidiChannel")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloCmdController")->currentText(), QStringLiteral("98"));
    // There are 120 controller numbers to choose from, with 98 chosen as the settings load.
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloCmdController")->count(), 120);
    // The first of the recording output's two port names.
    EXPECT_EQ(Control<QComboBox>("CB_MidiOutput")->currentText(), QStringLiteral("Aufnahme"));
    // Without the synthesizer: the port option, no audio device, the synthesizer cannot be chosen.
    EXPECT_FALSE(Control<QCheckBox>("CB_GrabMidiDriver")->isHidden());
    EXPECT_TRUE(Control<QComboBox>("CB_AudioOutput")->isHidden());
    EXPECT_FALSE(Control<QCheckBox>("CB_VSTiEnabled")->isEnabled());
    // The time shift's label stays hidden within the dialog.
    EXPECT_FALSE(Control<QLabel>("L_ZeiloTimeShift")->isVisibleTo(Dialog()));
    EXPECT_EQ(Entries("ChordLineTextList"), (QStringList{"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"}));

    // The prompter page follows the format check box both ways.
    EXPECT_FALSE(PageShown("OptionsSheet_Zeilo"));
    Control<QCheckBox>("CB_ZeiloFormat")->click();
    EXPECT_TRUE(PageShown("OptionsSheet_Zeilo"));
    Control<QCheckBox>("CB_ZeiloFormat")->click();
    EXPECT_FALSE(PageShown("OptionsSheet_Zeilo"));

    // While the options are open the keys are the dialog's, not the transport's.
    QTest::keyClick(Dialog()->windowHandle(), Qt::Key_P);
    EXPECT_FALSE(Player.Playing.load());
}

TEST_F(Options, PrompterFontHeightsAndTheHiddenTimeShiftKeepTheirRules)
{
    Document.Settings.ZeiloFontHeight = 6;
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    // Six heights are offered for the font the settings start with.
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloFontHeight")->count(), 6);
    Choose("CB_ZeiloFont", 1);  // font 2 has five heights
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloFontHeight")->count(), 5);
    // Height 6 does not exist for the second font, and the box shows 5 instead.
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloFontHeight")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Control<QComboBox>("CB_ZeiloDeltaTicks")->count(), 7);

    auto* shift = Control<QLineEdit>("E_ZeiloTimeShift");
    // Each pair is the typed text and what the field shows after editing. 300 shows 0, an empty
    // field becomes 0, and text that is not a number keeps the last valid 40.
    for (const auto& [typed, shown] : {std::pair{"300", "0"}, std::pair{"", "0"}, std::pair{"40", "40"}, std::pair{"x", "40"}}) {
        shift->setText(QString::fromLatin1(typed));
        Q_EMIT shift->editingFinished();
        EXPECT_EQ(shift->text(), QString::fromLatin1(shown)) << typed;
    }
    Control<QPushButton>("Btn_Ok")->click();
    // The box index 1 is stored as font 2.
    EXPECT_EQ(Document.Settings.ZeiloFont, 2);
    EXPECT_EQ(Document.Settings.ZeiloFontHeight, 5);
    EXPECT_EQ(Document.Settings.ZeiloTimeShift, 40);
    EXPECT_EQ(StoredText("ZeiloTimeShift"), QStringLiteral("40"));
}

TEST_F(Options, KeywordListsStaySortedHoldAtMost254AndNeverAnEmptyEntry)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    auto* edit = Control<QLineEdit>("E_Info");
    auto* append = Control<QPushButton>("Btn_InfoTextAppend");
    append->click();  // empty: nothing
    EXPECT_EQ(Entries("InfoTextList").size(), 5);
    edit->setText(QStringLiteral("Coda:"));
    append->click();
    // An appended entry clears the edit and is sorted into the list.
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(Entries("InfoTextList"), (QStringList{"Bridge:", "Coda:", "Intro:", "Refrain:", "Solo:", "Strophe:"}));

    // A chosen entry goes into the edit; "Löschen" takes it out of the list.
    auto* list = Control<QListWidget>("InfoTextList");
    // A click on the fourth row, "Refrain:", puts its text into the edit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(edit->text(), QStringLiteral("Refrain:"));
    Control<QPushButton>("Btn_InfoTextDelete")->click();
    EXPECT_EQ(Entries("InfoTextList"), (QStringList{"Bridge:", "Coda:", "Intro:", "Solo:", "Strophe:"}));

    for (int i = 0; i < 260; ++i) {
        // Zero-padded names, Wort000 to Wort259, are all distinct, so only the limit stops the
        // list at 254.
        Control<QLineEdit>("E_ChordLine")->setText(QStringLiteral("Wort%1:").arg(i, 3, 10, QLatin1Char('0')));
        Control<QPushButton>("Btn_ChordLineTextAppend")->click();
    }
    EXPECT_EQ(Entries("ChordLineTextList").size(), 254);

    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_EQ(Document.Settings.InfoTextArrayElm, 5);
    EXPECT_EQ(Document.Settings.InfoTextArray[1], QStringLiteral("Coda:"));
    // Entries are stored one by one under numbered keys, and index 3 after the deletion is
    // "Solo:".
    EXPECT_EQ(StoredText("InfoTextArray3"), QStringLiteral("Solo:"));
    EXPECT_FALSE(Stored("InfoTextArrayElm"));  // same count: the entries only
    EXPECT_EQ(StoredText("ChordLineTextArrayElm"), QStringLiteral("254"));
}

TEST_F(Options, CancelDropsTheCopyAndOkStoresOnlyWhatChanged)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_UseGermanChordNames")->click();
    Control<QLineEdit>("E_CopyrightString")->setText(QStringLiteral("(c) Band"));
    // Abbrechen drops the dialog's copy, so neither the settings nor the store change.
    Control<QPushButton>("Btn_Cancel")->click();
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_FALSE(Document.Settings.UseGermanChordNames);
    EXPECT_FALSE(Stored("UseGermanChordNames"));

    Action("MainMenu_Options")->trigger();
    EXPECT_FALSE(Control<QCheckBox>("CB_UseGermanChordNames")->isChecked());
    Control<QCheckBox>("CB_UseGermanChordNames")->click();
    Control<QCheckBox>("CB_GrabMidiDriver")->click();
    // setChecked acts on the disabled box, and OK then answers with the message about the next
    // start.
    Control<QCheckBox>("CB_VSTiEnabled")->setChecked(false);
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(Document.Settings.UseGermanChordNames);
    EXPECT_EQ(StoredText("UseGermanChordNames"), QStringLiteral("1"));
    // The port option reaches the player as soon as OK is pressed.
    EXPECT_TRUE(Player.GrabMidiDriver.load());
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 nicht mehr verwendet."));
    // Settings left as they were are not written.
    for (const char* untouched : {"CopyrightString", "ZeiloMidiChannel", "ZeiloFormat", "MidiOutputDeviceName", "ChordLineTextArrayElm"})
        EXPECT_FALSE(Stored(untouched)) << untouched;
}

TEST_F(Options, TheMidiOutputActsAtOnceAndIsStoredWithOk)
{
    TMainForm& form = StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    EXPECT_EQ(Control<QComboBox>("CB_MidiOutput")->count(), 2);
    Choose("CB_MidiOutput", 1);
    // The output switches while the dialog is still open, and the store gets the name only with
    // OK.
    EXPECT_EQ(Output.DeviceID(), 1);  // before OK
    EXPECT_FALSE(Stored("MidiOutputDeviceName"));
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_EQ(StoredText("MidiOutputDeviceName"), QStringLiteral("Zweiter Port"));

    // The synthesizer as output: playback goes to it at once and its volume control shows.
    Player.AddSynthEntry(QStringLiteral("Software-Synthesizer"));
    Action("MainMenu_Options")->trigger();
    Choose("CB_MidiOutput", 2);
    EXPECT_TRUE(Player.UseVSTi.load());
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("L_Volume"))->isHidden());
    Choose("CB_MidiOutput", 0);
    EXPECT_FALSE(Player.UseVSTi.load());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("L_Volume"))->isHidden());
    Control<QPushButton>("Btn_Cancel")->click();
    EXPECT_EQ(Document.Settings.MidiOutputDeviceName, QStringLiteral("Zweiter Port"));  // not stored: Abbrechen
    // Abbrechen goes back to the output that played when the dialog opened.
    EXPECT_FALSE(Player.UseVSTi.load());
    EXPECT_EQ(Output.ProductName(), QStringLiteral("Zweiter Port"));

    // A SoundFont chosen without a running synthesizer is kept for its next start.
    Action("MainMenu_Options")->trigger();
    const QString soundFont = WriteFile(QStringLiteral("klavier.sf2"), "RIFF");
    // The scripted file dialog returns the SoundFont file, with no filter.
    TFileDialogs::Script({{soundFont, {}}});
    Control<QPushButton>("Btn_SoundFont")->click();
    // The path is written to the store when the file is chosen, without waiting for OK.
    EXPECT_EQ(StoredText("SoundFontPath"), soundFont);
    EXPECT_EQ(Control<QLineEdit>("E_SoundFont")->text(), soundFont);
    EXPECT_EQ(Document.Settings.SoundFontPath, soundFont);
}

TEST_F(Options, PrompterSettingsRebuildTheSongsPrompterDataOnOk)
{
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("lied.mid"), {"eins", "zwei", "drei"}));
    // Prompter events before the format is switched on.
    const int without = PrompterEvents();
    // Position and current line are set away from the start, to see the rebuild reset them.
    Player.TimePosition = 3000;
    form.CurrentLine = 2;
    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_ZeiloFormat")->click();
    // Index 0 is MIDI channel 1.
    Choose("CB_ZeiloMidiChannel", 0);
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(Document.Settings.ZeiloFormat);
    // More than ten extra events show that the prompter data was rebuilt.
    EXPECT_GT(PrompterEvents(), without + 10);
    EXPECT_EQ(Player.TimePosition.load(), 0);  // back at the start
    EXPECT_EQ(form.CurrentLine, 0);
    bool onChannel1 = false;
    for (PtrMidiEvent e : kantiro::test::EventsOf(Document.Song.PrompterTrack()))
        onChannel1 |= e->Command == 0xB0;
    EXPECT_TRUE(onChannel1);

    // Only the window's own prompter display: nothing is rebuilt.
    const int built = PrompterEvents();
    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_ZeiloPresent")->click();
    Player.TimePosition = 2000;
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_EQ(PrompterEvents(), built);
    // The position set before OK survives, because nothing was rebuilt.
    EXPECT_EQ(Player.TimePosition.load(), 2000);
    EXPECT_EQ(StoredText("ZeiloPresent"), QStringLiteral("1"));
}

TEST_F(Options, ThePrompterDisplayShapesTheWindowAndGivesItBackWhenSwitchedOff)
{
    TMainForm& form = StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_ZeiloFormat")->click();
    Control<QCheckBox>("CB_VirtualZeilo")->click();
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // the display's size, not resizable

    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_VirtualZeilo")->click();
    // Switching the display off gives the window back its free size and its maximize button.
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(Options, PortsPluggedInLaterAreOfferedAndPlayFindsAMovedPortByItsName)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    Choose("CB_MidiOutput", 1);
    Control<QPushButton>("Btn_Ok")->click();
    // The second port is the one in use before the ports change.
    ASSERT_EQ(Output.ProductName(), QStringLiteral("Zweiter Port"));

    // A keyboard plugged in after the start comes before the chosen port in the list.
    Output.SetDeviceNames({QStringLiteral("Aufnahme"), QStringLiteral("Keyboard"), QStringLiteral("Zweiter Port")});
    Action("MainMenu_Options")->trigger();
    auto* outputs = Control<QComboBox>("CB_MidiOutput");
    ASSERT_EQ(outputs->count(), 3);
    // The box finds the chosen port by its name, not by its old index.
    EXPECT_EQ(outputs->currentText(), QStringLiteral("Zweiter Port"));
    Control<QPushButton>("Btn_Cancel")->click();
    // After Abbrechen the output is on index 2, where the chosen port now is.
    EXPECT_EQ(Output.DeviceID(), 2);

    // Unplugged and plugged in again elsewhere while the dialog was closed: Play finds it.
    Output.SetDeviceNames({QStringLiteral("Zweiter Port"), QStringLiteral("Aufnahme")});
    // The current index now points at another port, "Aufnahme".
    Output.SetDeviceID(1);
    Form->DateiOeffnen(SongWithLines(QStringLiteral("lied.mid"), {"eins"}));
    Form->Btn_PlayClick();
    Form->Btn_StopClick();
    // Starting playback looked the port up by its name and moved to index 0.
    EXPECT_EQ(Output.DeviceID(), 0);
    EXPECT_EQ(Output.ProductName(), QStringLiteral("Zweiter Port"));
}

TEST_F(Options, TheStageViewsLightVariantAndFontAreStoredWithOk)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    EXPECT_FALSE(Control<QCheckBox>("CB_StageLight")->isChecked());  // dark by default
    Control<QCheckBox>("CB_StageLight")->setChecked(true);
    Control<QPushButton>("Btn_Cancel")->click();
    // Abbrechen writes nothing, and the box opens unchecked again.
    EXPECT_FALSE(Stored("StageLight"));
    Action("MainMenu_Options")->trigger();
    EXPECT_FALSE(Control<QCheckBox>("CB_StageLight")->isChecked());
    Control<QCheckBox>("CB_StageLight")->setChecked(true);
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(Document.Settings.StageLight);
    EXPECT_TRUE(Stored("StageLight"));
}

TEST_F(Options, AudioSongsLoudnessAndStretcherAreStoredWithOk)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    EXPECT_TRUE(Control<QCheckBox>("CB_AudioLoudnessMatch")->isChecked());  // matched by default
    EXPECT_EQ(Control<QSpinBox>("E_AudioLoudnessTarget")->value(), -16);
    Control<QCheckBox>("CB_AudioLoudnessMatch")->setChecked(false);
    // The target can be set only while matching is on.
    EXPECT_FALSE(Control<QSpinBox>("E_AudioLoudnessTarget")->isEnabled());
    Control<QCheckBox>("CB_AudioLoudnessMatch")->setChecked(true);
    Control<QSpinBox>("E_AudioLoudnessTarget")->setValue(-23);
    Control<QCheckBox>("CB_AudioFasterStretch")->setChecked(true);
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_EQ(Document.Settings.AudioLoudnessTarget, -23);
    EXPECT_TRUE(Document.Settings.AudioFasterStretch);
    EXPECT_EQ(StoredText("AudioLoudnessTarget"), QStringLiteral("-23"));
    EXPECT_TRUE(Stored("AudioFasterStretch"));
    EXPECT_FALSE(Stored("AudioLoudnessMatch"));  // unchanged: not written
}

TEST_F(Options, TheBandViewIsStoredWithOkAndANewKeyAtOnce)
{
    StartWithDialogs();
    Action("MainMenu_Options")->trigger();
    // The band view page is there without any other option switched on.
    EXPECT_TRUE(PageShown("OptionsSheet_BandView"));
    EXPECT_FALSE(Control<QCheckBox>("CB_BandViewActive")->isChecked());  // off by default
    Control<QCheckBox>("CB_BandViewActive")->setChecked(true);
    Control<QCheckBox>("CB_BandViewRemote")->setChecked(true);
    // The key the page made on switching on; OK must store exactly this one.
    const QString key = Control<QLineEdit>("E_BandViewKey")->text();
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(Document.Settings.BandViewActive);
    EXPECT_TRUE(Document.Settings.BandViewRemote);
    EXPECT_EQ(Document.Settings.BandViewKey, key);
    EXPECT_EQ(StoredText("BandViewKey"), key);
    EXPECT_TRUE(Stored("BandViewActive"));

    // "Neuen Schlüssel erzeugen" takes effect without OK, and Cancel does not bring the old one back.
    Action("MainMenu_Options")->trigger();
    Control<QPushButton>("Btn_BandViewNewKey")->click();
    const QString renewed = Control<QLineEdit>("E_BandViewKey")->text();
    EXPECT_NE(renewed, key);
    EXPECT_EQ(StoredText("BandViewKey"), renewed);
    Control<QPushButton>("Btn_Cancel")->click();
    EXPECT_EQ(Document.Settings.BandViewKey, renewed);
}

TEST_F(Options, TheWindowServesTheBandViewAndATakenPortKeepsTheOptionsOpen)
{
    QTcpServer taken;
    // Listening on port 0 lets the system choose a free port, and holding that port makes the band
    // server's start on it fail.
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    bandview::TBandServer band;
    TMainForm& form = StartWithDialogs();
    form.SetBandServer(&band);
    EXPECT_FALSE(band.Listening());  // off by default
    EXPECT_FALSE(Action("MainMenu_BandLink")->isEnabled());

    Action("MainMenu_Options")->trigger();
    Control<QCheckBox>("CB_BandViewActive")->setChecked(true);
    Control<QSpinBox>("E_BandViewPort")->setValue(taken.serverPort());
    // OK with the taken port keeps the dialog open with the problem shown, and nothing is taken
    // over.
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_TRUE(Control<QLabel>("L_BandViewProblem")->text().contains(QStringLiteral("schon belegt")));
    // The dialog grows for the whole code and the message: a squeezed code does not scan.
    auto* code = Control<QLabel>("Img_BandViewQr");
    // The layout grows through the event loop, so the test waits until the code label reaches its
    // full height.
    ASSERT_TRUE(WaitUntil([&] { return code->height() >= code->sizeHint().height(); }));
    EXPECT_FALSE(Document.Settings.BandViewActive);
    EXPECT_FALSE(band.Listening());

    // The port just freed by closing the blocking server, so the second OK can succeed.
    const quint16 freePort = taken.serverPort();
    taken.close();
    Control<QSpinBox>("E_BandViewPort")->setValue(freePort);
    Control<QPushButton>("Btn_Ok")->click();
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_TRUE(Document.Settings.BandViewActive);
    ASSERT_TRUE(band.Listening());
    // The server now listens on exactly that port.
    EXPECT_EQ(band.Port(), freePort);

    // On request the stage view shows the link as a code in its corner.
    Action("MainMenu_StageView")->trigger();
    auto* stage = form.findChild<TStageForm*>();
    ASSERT_NE(stage, nullptr);
    // No corner code is shown until the band link is asked for.
    EXPECT_TRUE(stage->CornerRect().isNull());
    ASSERT_TRUE(Action("MainMenu_BandLink")->isEnabled());
    Action("MainMenu_BandLink")->trigger();
    EXPECT_FALSE(stage->CornerRect().isNull());
    // The code's corner lies wholly within the stage window.
    EXPECT_TRUE(stage->rect().contains(stage->CornerRect()));
    stage->close();
}
