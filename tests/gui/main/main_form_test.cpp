/*
 * Drives the main window through its fixture and checks what the window shows, what the shared
 * Document and Player hold, what the settings store holds and which messages the fixture recorded.
 * Each test starts the form, opens songs written into the test folder, then triggers actions,
 * buttons, keys, drops or timer slots. The timer slots DisplayTimerTimer and TransportTimerTimer
 * are called by hand after Step, so the displayed position changes only when a test asks for it.
 * Two tests use TInstanceManager: one checks how a second start hands its song over, the other how
 * the local server name depends on the desktop session's environment.
 */
#include "main_form_fixture.h"

#include "main/instance_manager.h"
#include "look/led.h"

#include "song/song_test_support.h"

#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QDialog>
#include <QTest>
#include <QUrl>

#include <thread>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Demo song from the source tree; the tests that open it expect it to have lyrics, since they
// check that the text menus are enabled and the list is filled.
const QString kDemo = QStringLiteral(KANTIRO_SOURCE_DIR "/data/songs/alle-meine-entchen.mid");

// Counts an action as usable only when it exists, is enabled and is visible; a null action gives
// false instead of a crash, so a renamed action fails the check.
bool Enabled(QAction* action)
{
    return action && action->isEnabled() && action->isVisible();
}

}  // namespace

// Opens three kinds of file in turn: the demo with lyrics, a song with no lyric lines, and a file
// that only starts like a MIDI header. The broken file is then opened once more after the song is
// closed.
TEST_F(MainFormTest, OpeningSetsTheMenusForSongsWithAndWithoutLyricsAndForBrokenFiles)
{
    TMainForm& form = Start();
    form.DateiOeffnen(kDemo);
    ASSERT_TRUE(Document.Song.MidiFileLoaded);
    // The title is the fixed prefix followed by the full path of the open file.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantiro 4 - ") + kDemo);
    EXPECT_TRUE(Enabled(Action("MainMenu_DateiSpeichern")));
    EXPECT_TRUE(Find<QMenu>("MainMenu_Text")->isEnabled());
    // With lyrics the edit action carries its start label; after a lyric-less song it carries the
    // end label, because the editor is already open.
    EXPECT_EQ(Action("MainMenu_TextEdit")->text(), QStringLiteral("Bearbeiten"));
    EXPECT_TRUE(Enabled(Action("MainMenu_TextEditWithMTC")));
    EXPECT_TRUE(Enabled(Action("MainMenu_TextOffset")));
    auto* list = Find<QListWidget>("TextList");
    // One list row for each lyrics entry, with the first row current right after opening.
    EXPECT_EQ(list->count(), Document.Song.LyricsArrayElements);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(form.EditingText);

    // An empty line list gives a song that loads but has no lyrics, so saving, stamped editing and
    // the offset are all disabled while the editor is open.
    form.DateiOeffnen(SongWithLines(QStringLiteral("ohne.mid"), {}));
    ASSERT_TRUE(Document.Song.MidiFileLoaded);
    EXPECT_FALSE(Action("MainMenu_DateiSpeichern")->isEnabled());
    EXPECT_EQ(Action("MainMenu_TextEdit")->text(), QStringLiteral("Bearbeitung beenden"));
    EXPECT_FALSE(Action("MainMenu_TextEditWithMTC")->isEnabled());
    EXPECT_FALSE(Action("MainMenu_TextOffset")->isEnabled());
    EXPECT_TRUE(form.EditingText);  // a song without lyrics opens in the editor
    EXPECT_EQ(Find<QStackedWidget>("LyricsArea")->currentWidget(), Find<QPlainTextEdit>("MyMemo"));

    // A file that is no song is named with the reason; the open song stays as it was.
    const QString ohne = Document.Song.MidiFileName;
    // DateiOeffnen returns false for a file that fails to load, and the title, the menus and the
    // file name keep the song opened before.
    EXPECT_FALSE(form.DateiOeffnen(WriteFile(QStringLiteral("kaputt.mid"), "MThd kein Lied")));
    EXPECT_TRUE(Document.Song.MidiFileLoaded);
    EXPECT_EQ(Document.Song.MidiFileName, ohne);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kantiro 4 - ") + ohne);
    EXPECT_TRUE(Find<QMenu>("MainMenu_Text")->isEnabled());
    // Exactly one message, beginning with the quoted file name; the reason after the colon is not
    // fixed by the test, so only the start is compared.
    ASSERT_EQ(TMessages::Shown().size(), 1);
    EXPECT_TRUE(TMessages::Shown()[0].startsWith(QStringLiteral("\"kaputt.mid\" ist keine Midi-Datei: ")))
        << TMessages::Shown()[0].toStdString();

    // Without a song before, the window stays empty.
    form.CloseSong();
    // After CloseSong the same failure leaves no song: the title goes back to the bare program
    // name with its leading space, saving and the text menu are off, and the list is empty.
    EXPECT_FALSE(form.DateiOeffnen(WriteFile(QStringLiteral("kaputt.mid"), "MThd kein Lied")));
    EXPECT_FALSE(Document.Song.MidiFileLoaded);
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" Kantiro 4"));
    EXPECT_FALSE(Action("MainMenu_DateiSpeichern")->isEnabled());
    EXPECT_FALSE(Find<QMenu>("MainMenu_Text")->isEnabled());
    EXPECT_EQ(list->count(), 0);
}

// Trace: opening lied0 to lied9 fills nine slots newest first, 9 down to 1, and pushes lied0 out;
// reopening lied5 moves it to the top, giving 5, 9, 8, 7, 6, 4, 3, 2, 1.
TEST_F(MainFormTest, RecentFilesKeepNineNewestFirstAndForgetDeletedOnes)
{
    TMainForm& form = Start();
    QStringList songs;
    for (int i = 0; i < 10; ++i)
        songs.append(SongWithLines(QStringLiteral("lied%1.mid").arg(i), {QStringLiteral("Zeile %1").arg(i)}));
    for (const QString& song : songs)
        form.DateiOeffnen(song);
    form.DateiOeffnen(songs[5]);  // again: to the top, no duplicate
    // The list is read back from the raw stored value, so this checks what is written to the
    // settings store, not only the menu.
    const QStringList stored = SplitRecentFiles(Store->RawValue(QStringLiteral("LastMidifilesList")).toString());
    ASSERT_EQ(stored.size(), 9);
    EXPECT_EQ(stored.first(), songs[5]);
    EXPECT_EQ(stored[1], songs[9]);
    EXPECT_FALSE(stored.contains(songs[0]));
    EXPECT_EQ(Action("MainMenu_DateiMidifile1")->text(), songs[5]);

    // Deletes lied9 and restarts the form on the stored list: the missing file is dropped, leaving
    // eight entries, so slot nine is hidden and lied8 moves up to slot two.
    QFile::remove(songs[9]);
    Form.reset();
    Document.Settings.LastMidifilesList = stored;
    Start();
    EXPECT_FALSE(Action("MainMenu_DateiMidifile9")->isVisible());
    EXPECT_EQ(Action("MainMenu_DateiMidifile2")->text(), songs[8]);
    // Triggering a recent-file entry opens the file that the entry shows.
    Action("MainMenu_DateiMidifile2")->trigger();
    EXPECT_EQ(Document.Song.MidiFileName, songs[8]);
}

TEST_F(MainFormTest, DroppedSongsPlayTextsLoadAndOtherFilesAreRefused)
{
    TMainForm& form = Start();
    // Sends a drag-enter and then a drop at the same point, both with one mime data holding a
    // single local file URL, in the order a real drag delivers them.
    const auto drop = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    };
    // A dropped song is opened and starts playing at once; it is stopped so that the next drops
    // begin with a stopped player.
    drop(SongWithLines(QStringLiteral("fallen.mid"), {QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_TRUE(Document.Song.MidiFileLoaded);
    EXPECT_TRUE(Player.Playing.load());
    Form->Btn_StopClick();

    // CRLF line ends split the file into three list rows with the line ends removed.
    drop(WriteFile(QStringLiteral("text.txt"), "Erste Zeile\r\nZweite Zeile\r\nDritte\r\n"));
    ASSERT_EQ(Find<QListWidget>("TextList")->count(), 3);
    EXPECT_EQ(Document.Song.LyricsArray[1].Text, QStringLiteral("Zweite Zeile"));

    // A file that is neither song nor text is refused with exactly one message.
    drop(WriteFile(QStringLiteral("bild.png"), "PNG"));
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Dies ist kein unterstützter Dateityp!")});
}

TEST_F(MainFormTest, SecondStartHandsItsSongToTheFirst)
{
    TMainForm& form = Start();
    // The process id makes the server name unique to this test run, so no running program and no
    // parallel test can answer.
    const QString name = TInstanceManager::ServerName(QStringLiteral("-test-%1").arg(QCoreApplication::applicationPid()));
    TInstanceManager first(name);
    ASSERT_TRUE(first.Listen());
    // The first instance listens and passes the handed-over files straight to the form's slot.
    QObject::connect(&first, &TInstanceManager::FilesHandedOver, &form, &TMainForm::OpenHandedOverFiles);
    const QString song = SongWithLines(QStringLiteral("zweiter.mid"), {QStringLiteral("Hallo")});

    bool handedOver = false;
    // The second instance runs on its own thread so that QTRY_VERIFY_WITH_TIMEOUT can keep the
    // main thread's event loop turning while the first instance receives the files and the form
    // opens them. handedOver is read only after join.
    std::thread second([&] { handedOver = TInstanceManager(name).HandOver({QStringLiteral("--egal"), song}, 5000); });
    QTRY_VERIFY_WITH_TIMEOUT(Document.Song.MidiFileLoaded, 5000);
    second.join();
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(Document.Song.MidiFileName, song);
}

TEST_F(MainFormTest, EachDesktopSessionHasItsOwnProgram)
{
    // The three variables are saved here and restored at the end, because the test rewrites the
    // process environment.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QTemporaryDir sessionA, sessionB;
    // Sets a session's runtime folder and X display, clears the Wayland display, and returns the
    // server name computed from these.
    const auto nameIn = [](const QString& runtimeFolder, const char* displayName) {
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit());
        qputenv("DISPLAY", displayName);
        qunsetenv("WAYLAND_DISPLAY");
        return TInstanceManager::ServerName();
    };
    const QString first = nameIn(sessionA.path(), ":0");
    // With a runtime folder the name is a path inside it, which is why Listen below creates a file
    // there.
    EXPECT_TRUE(first.startsWith(sessionA.path() + u'/')) << first.toStdString();
    EXPECT_EQ(nameIn(sessionA.path(), ":0"), first);       // a second start in the same session
    EXPECT_NE(nameIn(sessionA.path(), ":1"), first);       // another display
    EXPECT_NE(nameIn(sessionB.path(), ":0"), first);       // another login
    // The socket is made inside the session's folder, for this user only.
    {
        TInstanceManager manager(first);
        ASSERT_TRUE(manager.Listen());
        EXPECT_TRUE(QFileInfo::exists(first));
    }
    // Without a runtime folder: still one name per display.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("DISPLAY", ":0");
    // Here only DISPLAY differs between the two calls, so :0 and :7 must still give different
    // names.
    const QString plain0 = TInstanceManager::ServerName();
    qputenv("DISPLAY", ":7");
    EXPECT_NE(TInstanceManager::ServerName(), plain0);
    // Restores each saved variable. qgetenv gives a null array for an unset variable, so null
    // means unset it again rather than set it empty.
    for (const auto& [variable, value] : {std::pair{"XDG_RUNTIME_DIR", runtime}, std::pair{"DISPLAY", display},
                                          std::pair{"WAYLAND_DISPLAY", wayland}})
        value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
}

// The first Stop halts playback but keeps the position; a second Stop while already stopped
// rewinds to the start.
TEST_F(MainFormTest, PlayStopAndASecondStopRewind)
{
    TMainForm& form = Start();
    form.DateiOeffnen(kDemo);
    Find<QPushButton>("Btn_Play")->click();
    EXPECT_TRUE(Player.Playing.load());
    EXPECT_TRUE(Find<TLed>("PlayLED")->Active());
    // The file menu is disabled during playback and enabled again by Stop.
    EXPECT_FALSE(Find<QMenu>("MainMenu_Datei")->isEnabled());
    Step(3000);
    // The display timer slot is called by hand, so the slider and the position label change only
    // at this call.
    form.DisplayTimerTimer();
    EXPECT_EQ(Find<QSlider>("PosSlider")->value(), Player.TimePosition.load());
    // The label shows bar and beat and reads 1:01 at position zero, so any other text shows that
    // the position advanced.
    EXPECT_NE(Find<QLabel>("L_SongPosition")->text(), QStringLiteral("1:01"));

    Find<QPushButton>("Btn_Stop")->click();
    EXPECT_FALSE(Player.Playing.load());
    EXPECT_FALSE(Find<TLed>("PlayLED")->Active());
    EXPECT_TRUE(Find<QMenu>("MainMenu_Datei")->isEnabled());
    // About 3000 ms were stepped; the lower bound leaves 100 ms of slack.
    EXPECT_GE(Player.TimePosition.load(), 2900);  // the position stays
    const auto sent = Output.Messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Bytes[1], 123);  // all notes off

    Find<QPushButton>("Btn_Stop")->click();
    // After the rewind, the position, label, slider and current line are all back at the start.
    EXPECT_EQ(Player.TimePosition.load(), 0);
    EXPECT_EQ(Find<QLabel>("L_SongPosition")->text(), QStringLiteral("1:01"));
    EXPECT_EQ(Find<QSlider>("PosSlider")->value(), 0);
    EXPECT_EQ(form.CurrentLine, 0);
}

// Each TransportTimerTimer call moves the position in the TransportDirection. Going back from 0 it
// stays at 0, one forward call gives 300, and a thousand more stop at the song length with the
// last lyric line current.
TEST_F(MainFormTest, WindingStaysWithinTheSong)
{
    TMainForm& form = Start();
    form.DateiOeffnen(kDemo);
    auto* slider = Find<QSlider>("PosSlider");
    form.TransportDirection = -1;
    form.TransportTimerTimer();
    EXPECT_EQ(slider->value(), 0);
    form.TransportDirection = 1;
    form.TransportTimerTimer();
    EXPECT_EQ(slider->value(), 300);
    for (int i = 0; i < 1000; ++i)
        form.TransportTimerTimer();
    EXPECT_EQ(slider->value(), Player.SongLength());
    EXPECT_EQ(form.CurrentLine, Document.Song.LyricsArrayElements - 1);
}

TEST_F(MainFormTest, DisplayStepFollowsThePlayersTime)
{
    TMainForm& form = Start();
    form.DateiOeffnen(SongWithLines(QStringLiteral("vier.mid"), {"eins", "zwei", "drei", "vier"}));
    auto* list = Find<QListWidget>("TextList");
    // Line "drei" starts at bar 3: 4 seconds at 120 per minute; the list shows it 50 ms early.
    Player.TimePosition = 3960;
    form.DisplayTimerTimer();
    EXPECT_EQ(form.CurrentLine, 2);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(Find<QLabel>("L_SongPosition")->text(), QStringLiteral("2:04"));
    Player.TimePosition = 3940;
    form.DisplayTimerTimer();
    EXPECT_EQ(form.CurrentLine, 1);
    // A click into the list does not choose another line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    // The row stays at the player's line, not at the clicked row 3.
    EXPECT_EQ(list->currentRow(), 1);
}

// Capture starts with the keypad asterisk. The lines are a sung line, an empty line, a heading, a
// chord line and two more sung lines.
TEST_F(MainFormTest, SpaceStampsTheNextSungLineAndPlayWritesTheCapture)
{
    TMainForm& form = Start();
    form.DateiOeffnen(SongWithLines(QStringLiteral("rec.mid"), {"A sung", "", "Refrain:", "Am   G", "B sung", "C sung"}));
    ASSERT_EQ(Document.Song.LyricsArrayElements, 6);
    QWindow* window = form.windowHandle();
    QTest::keyClick(window, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_TRUE(form.RecordingTiming);
    EXPECT_TRUE(Find<TLed>("RecLED")->Active());
    Step(2000);
    form.DisplayTimerTimer();
    // t is the song position in ticks after the display timer has run at 2000 ms.
    const int32_t t = Document.Song.SongPositionTicks;
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(form.CurrentLine, 4);
    EXPECT_EQ(Document.Song.LyricsArray[1].SongPosition, t);
    EXPECT_EQ(Document.Song.LyricsArray[2].SongPosition, t + 4);
    EXPECT_EQ(Document.Song.LyricsArray[3].SongPosition, t + 8);
    EXPECT_EQ(Document.Song.LyricsArray[4].SongPosition, t + 12);
    // TimingChanged marks stamps that are not yet written into the song; it clears once the
    // capture ends.
    EXPECT_TRUE(Document.Song.TimingChanged);

    QTest::keyClick(window, Qt::Key_P);  // the play key does nothing while capturing
    EXPECT_TRUE(form.RecordingTiming);
    Find<QPushButton>("Btn_Play")->click();  // the button ends the capture, playback goes on
    EXPECT_FALSE(form.RecordingTiming);
    EXPECT_TRUE(Player.Playing.load());
    EXPECT_FALSE(Document.Song.TimingChanged);
    // The lyric events are read back from the song data, so this checks what the capture wrote
    // rather than the lyrics array.
    const auto events = kantiro::test::LyricEventsOf(Document.Song);
    // The stamps 4 ticks apart are written with a line break between each line and the next.
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(t + 24, std::string("B sung"))), events.end());
    // S stops playback; with the captured timing written the song counts as changed, so saving is
    // enabled.
    QTest::keyClick(window, Qt::Key_S);
    EXPECT_TRUE(Action("MainMenu_DateiSpeichern")->isEnabled());
}

// Runs the same capture twice on one song, once ended by the S key and once by the player running
// past the end. Both ways must stop playback and capture and write the stamps.
TEST_F(MainFormTest, CaptureEndsWithStopAndWithTheEndOfTheSong)
{
    TMainForm& form = Start();
    const QString song = SongWithLines(QStringLiteral("ende.mid"), {"eins", "zwei", "drei"}, 4);
    for (const bool byStop : {true, false}) {
        SCOPED_TRACE(byStop ? "Stop" : "end of song");
        TMessages::ScriptSaveChoices({TSaveChoice::Discard});  // the first capture is not kept
        form.DateiOeffnen(song);
        form.Btn_RecClick();
        Step(1000);
        form.DisplayTimerTimer();
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
        EXPECT_TRUE(Document.Song.TimingChanged);
        if (byStop) {
            QTest::keyClick(form.windowHandle(), Qt::Key_S);
        } else {
            Step(Player.SongLength() + 3000);  // the player stops itself after the end
            form.DisplayTimerTimer();
            EXPECT_EQ(Find<QLabel>("L_SongPosition")->text(), QStringLiteral("1:01"));
        }
        EXPECT_FALSE(Player.Playing.load());
        EXPECT_FALSE(form.RecordingTiming);
        EXPECT_FALSE(Document.Song.TimingChanged);
        EXPECT_EQ(kantiro::test::LyricEventsOf(Document.Song)[2].first, Document.Song.LyricsArray[1].SongPosition);
    }
}

TEST_F(MainFormTest, TransportKeysAreIgnoredWhileEditingAndRepeatsDoNothing)
{
    TMainForm& form = Start();
    form.DateiOeffnen(kDemo);
    form.EditingText = true;
    QTest::keyClick(form.windowHandle(), Qt::Key_P);
    EXPECT_FALSE(Player.Playing.load());
    form.EditingText = false;
    // A press alone, with no release, is enough to start playback.
    QTest::keyEvent(QTest::Press, form.windowHandle(), Qt::Key_P, Qt::NoModifier);
    EXPECT_TRUE(Player.Playing.load());
    form.Btn_StopClick();
    // A held key repeats its press: the repeat must not start playback again.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form.windowHandle(), &repeat);
    EXPECT_FALSE(Player.Playing.load());
    // Enter that acknowledges a message box (any modal window) does not start the song.
    QDialog box(&form);
    box.setModal(true);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(Player.Playing.load());
}

// Close is refused with a message while playing. Once stopped it asks first, and the scripted
// answer decides: no keeps the window, yes closes it.
TEST_F(MainFormTest, ClosingIsRefusedWhilePlayingAndAskedWithASong)
{
    TMainForm& form = Start();
    form.DateiOeffnen(kDemo);
    form.Btn_PlayClick();
    EXPECT_FALSE(form.close());
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Bitte nicht während der Wiedergabe oder Aufnahme!")});
    form.Btn_StopClick();
    TMessages::Script({false});
    EXPECT_FALSE(form.close());
    EXPECT_EQ(TMessages::Shown(), QStringList{QStringLiteral("Programm beenden?")});
    TMessages::Script({true});
    EXPECT_TRUE(form.close());
    // A successful close writes the window position to the settings store.
    EXPECT_TRUE(Store->KeyInReg(QStringLiteral("MainFormLeft")));
}

// KOBALTSPEZIAL as the second start argument turns the special mode on; the same word in lower
// case as the fourth argument does not.
TEST_F(MainFormTest, CommandWordAndStoredStyles)
{
    Document.Settings.StyleDarkToLoad = QStringLiteral("Jet");
    Document.Settings.StyleLightToLoad = QStringLiteral("Emerald");
    TMainForm& form = Start({QStringLiteral("lied.mid"), QStringLiteral("KOBALTSPEZIAL")});
    EXPECT_TRUE(form.KobaltSpezialMode);
    // Searches the light style menu for the stored light style by its text.
    QAction* emerald = nullptr;
    for (QAction* item : Find<QMenu>("MainMenu_StylesLight")->actions())
        if (item->text() == QStringLiteral("Emerald"))
            emerald = item;
    ASSERT_TRUE(emerald);
    EXPECT_TRUE(emerald->isChecked());  // the light style is applied last and wins
    for (QAction* item : Find<QMenu>("MainMenu_StylesDark")->actions())
        EXPECT_FALSE(item->isChecked());
    Form.reset();
    EXPECT_FALSE(Start({"a", "b", "c", "kobaltspezial"}).KobaltSpezialMode);
}
