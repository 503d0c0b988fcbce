// What a whole evening on stage showed: learnt keys and pedals that must not act from a dialog,
// the band's pages after Stop, and following without an input.
#include "dialog_fixture.h"

#include "options/options_form.h"
#include "setlist/set_list_panel.h"

#include "band_server.h"
#include "playback/input/remote_control.h"
#include "settings/access_key.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Remote is declared after Steady because members are built in declaration order, and Remote takes
// the clock when it is constructed.
class Evening : public DialogTest {
protected:
    // Two songs in a set list; the first is open.
    TMainForm& StartEvening()
    {
        SongWithLines(QStringLiteral("eins.mid"), {"Eins erste Zeile", "Eins zweite Zeile"});
        SongWithLines(QStringLiteral("zwei.mid"), {"Zwei erste Zeile"});
        QFile list(Dir.filePath(QStringLiteral("abend.m3u8")));
        list.open(QIODevice::WriteOnly);
        // Neither line sets a transpose or tempo, so both songs open as they are.
        list.write("eins.mid\nzwei.mid\n");
        list.close();
        TMainForm& form = StartWithDialogs();
        form.SetRemoteControl(&Remote);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(form.DateiOeffnen(list.fileName()));
        return form;
    }
    // Only the file name is compared, so the checks do not depend on the temporary directory.
    QString Open() const { return QFileInfo(Document.Song.MidiFileName).fileName(); }
    void Activate(QWidget* window)
    {
        window->activateWindow();
        // activateWindow is asynchronous; without this wait, key clicks could reach the previously
        // active window. A failing ASSERT here returns only from this helper.
        ASSERT_TRUE(WaitUntil([window] { return QApplication::activeWindow() == window; }));
    }

    TSteadyClock Steady;
    TRemoteControl Remote{Steady, NoMidiSystem()};
};

}  // namespace

TEST_F(Evening, LearntKeysAndPedalsActOnlyWhileTheWindowOrStageHasTheKeyboard)
{
    Document.Settings.RemoteKeyNextTitle = QKeyCombination(Qt::Key_N).toCombined();
    // The pedal is controller 65 on the first channel, matching the control-change bytes sent
    // below.
    Document.Settings.RemoteMidiNextTitle = {TRemoteMessage::Controller, 0, 65, false};
    TMainForm& form = StartEvening();
    ASSERT_EQ(Open(), QStringLiteral("eins.mid"));

    // Typing a word with an "n" into a field of the options, and letting go there.
    Action("MainMenu_Options")->trigger();
    QWidget* options = Dialogs->OptionsForm;
    ASSERT_TRUE(options->isVisible());
    Activate(options);
    auto* field = options->findChild<QLineEdit*>(QStringLiteral("E_Info"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // "Refrain" contains an "n", so the learnt key would open the next song if it acted while the
    // options dialog had the keyboard.
    for (const char letter : std::string("Refrain"))
        QTest::keyClick(options->windowHandle(), letter);
    EXPECT_EQ(field->text(), QStringLiteral("Refrain"));
    EXPECT_EQ(Open(), QStringLiteral("eins.mid"));
    // A pedal waits as well while a dialog of ours has the keyboard.
    const uint8_t pedal[] = {0xB0, 65, 127};
    Remote.Input().Receive(pedal, sizeof pedal);
    // Runs the queued remote input at once instead of waiting for the event loop to do it.
    form.DrainRemote();
    EXPECT_EQ(Open(), QStringLiteral("eins.mid"));
    options->close();

    // In the main window the learnt key is the action again.
    Activate(&form);
    // The same key, now pressed in the main window, does move to the next song.
    QTest::keyClick(form.windowHandle(), Qt::Key_N);
    EXPECT_EQ(Open(), QStringLiteral("zwei.mid"));
}

TEST_F(Evening, FollowingWithoutAnInputIsRefusedWithTheWayToChooseOne)
{
    TMainForm& form = StartEvening();
    TMessages::Script();
    Action("MainMenu_Follow")->trigger();
    EXPECT_FALSE(form.Following());
    EXPECT_FALSE(Action("MainMenu_Follow")->isChecked());
    // Exactly one message is expected, and it points to the setting where an input is chosen.
    EXPECT_EQ(TMessages::Shown(),
              QStringList{QStringLiteral("Zum Folgen zuerst unter „Einstellungen“ › „Fernsteuerung“ einen Midi-Eingang wählen.")});
    form.Btn_PlayClick();
    EXPECT_TRUE(form.IsPlaying()) << "Play plays the song itself";
    form.Btn_StopClick();
}

TEST_F(Evening, EveryStopReachesTheBandsPagesAtOnce)
{
    QTcpServer probe;
    // The system picks a free local port, which is released again so the band server can listen on
    // it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    TSettings& settings = Document.Settings;
    settings.BandViewActive = true;
    settings.BandViewAddress = QStringLiteral("127.0.0.1");
    settings.BandViewPort = port;
    settings.BandViewKey = NewAccessKey();
    bandview::TBandServer band;
    TMainForm& form = StartEvening();
    form.SetBandServer(&band);
    ASSERT_TRUE(band.Listening());

    QTcpSocket page;
    page.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(page.waitForConnected(3000));
    // A bare HTTP request for the event stream, carrying the access key as a query parameter.
    page.write("GET /events?key=" + settings.BandViewKey.toLatin1() + " HTTP/1.1\r\nHost: band\r\n\r\n");
    QByteArray received;
    const auto lastState = [&] {
        received += page.readAll();
        const qsizetype at = received.lastIndexOf("data: ");
        // All the bytes read so far are kept, and the last "data: " line is returned. If "data:
        // …false" and then "data: …true" have arrived, the result is the "true" line.
        return at < 0 ? QByteArray() : received.mid(at, received.indexOf('\n', at) - at);
    };
    const auto waitFor = [&](const char* text) {
        return WaitUntil([&] {
            // Gives the socket up to 10 ms for new bytes on each poll.
            page.waitForReadyRead(10);
            return lastState().contains(text);
        });
    };
    ASSERT_TRUE(waitFor("\"playing\":false"));

    // Both ways of stopping are tried: the button's handler and the S key in the main window.
    for (const auto& stop : {std::function<void()>([&] { form.Btn_StopClick(); }),
                             std::function<void()>([&] { QTest::keyClick(form.windowHandle(), Qt::Key_S); })}) {
        form.Btn_PlayClick();
        Step(1200);
        // The display timer's handler is run by hand after Step moves time 1.2 s forward.
        form.DisplayTimerTimer();
        ASSERT_TRUE(waitFor("\"playing\":true"));
        // Done on every round, because the S key only acts while the main window has the keyboard.
        Activate(&form);
        stop();
        EXPECT_FALSE(form.IsPlaying());
        // No display timer runs after the stop, so the stop alone has to bring "playing":false to
        // the page.
        EXPECT_TRUE(waitFor("\"playing\":false")) << lastState().toStdString();
    }
}

TEST_F(Evening, AQuestionIsNotAnsweredByKeysTypedForSomethingElse)
{
    TMainForm& form = Start();
    // The real message box has to appear, so the scripted answers are turned off for this test.
    TMessages::Unscript();
    // Return typed at once (the end of a word meant for a text field) does not answer; Escape
    // pressed once the question is there does.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    // By 600 ms the box must still be open; Escape then answers it with Cancel.
    QTimer::singleShot(600, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr) << "the early Return answered the question";
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_EQ(TMessages::AskSaveChanges(&form, QStringLiteral("Änderungen an \"eins.mid\" speichern?")), TSaveChoice::Cancel);
    // The scripted messages are switched back on for the tests that follow.
    TMessages::Script();
}
