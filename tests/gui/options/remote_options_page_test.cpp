// The options page "Fernsteuerung": learning messages and keys, and what it writes back.
#include "options/remote_options_page.h"

#include "playback/input/remote_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// A page on a remote control without a MIDI system: the test puts bytes into the input's ring
// as RtMidi's thread would.
class RemotePage : public ::testing::Test {
protected:
    // Looks up a child of the page by type and object name. When nothing is found, a failure
    // naming the control is recorded, but the null pointer is still returned, so callers that
    // dereference it at once depend on the lookup succeeding.
    template <typename T = QWidget>
    T* Control(const char* name)
    {
        T* control = page_.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Shown(const char* label) { return Control<QLabel>(label)->text(); }
    void Send(std::initializer_list<uint8_t> bytes)
    {
        // Receive takes a pointer and a count, and the vector supplies both for the listed bytes.
        const std::vector<uint8_t> data(bytes);
        remote_.Input().Receive(data.data(), data.size());
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Every key press goes to the child named RemoteTable, not to the page itself.
        QTest::keyClick(Control("RemoteTable"), key, modifiers);
    }

    TSteadyClock clock_;
    // Members are initialised in declaration order, and each of these three uses the one above it,
    // so clock_, remote_ and page_ must keep this order.
    TRemoteControl remote_{clock_, NoMidiSystem()};
    TRemoteOptionsPage page_{remote_};
};

TEST_F(RemotePage, ShowsTheSettingsAndLearnsTheNextPedal)
{
    TSettings settings;
    // The page shows channel 0 as "Kanal 1", so the message's channel counts from zero and the
    // shown one from one. The program channel is stored as the number shown, here 16 for "Kanal
    // 16".
    settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, true};
    settings.RemoteProgramChannel = 16;
    page_.ReadSettings(settings);
    page_.show();
    EXPECT_EQ(Shown("L_RemoteMidiPlayStop"), QStringLiteral("Kanal 1, Controller 64"));
    EXPECT_TRUE(Control<QCheckBox>("CB_RemoteEveryPlayStop")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("CB_RemoteEveryStop")->isEnabled()) << "only controllers have every value";
    EXPECT_EQ(Control<QComboBox>("CB_RemoteProgramChannel")->currentText(), QStringLiteral("Kanal 16"));

    QTest::mouseClick(Control<QPushButton>("Btn_RemoteLearnStop"), Qt::LeftButton);
    EXPECT_EQ(Control<QPushButton>("Btn_RemoteLearnStop")->text(), QStringLiteral("Warte ..."));
    Send({0xF8, 0xFE, 0x89, 36, 0});  // clocks, sensing and a note off are not taken
    // Drain handles the queued bytes on the test thread, so the check below sees the state after
    // all three messages were refused.
    remote_.Drain();
    EXPECT_TRUE(remote_.Learning());
    // Status 0x99 is a note on for channel index 9, note 36, velocity 100. It is written back as
    // Note, 9, 36 and shown as "Kanal 10, Note 36". The label changes only while events are
    // processed, and qWaitFor runs the event loop for up to 2000 ms until it does.
    Send({0x99, 36, 100});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("L_RemoteMidiStop") == QStringLiteral("Kanal 10, Note 36"); }, 2000));
    EXPECT_EQ(Control<QPushButton>("Btn_RemoteLearnStop")->text(), QStringLiteral("Lernen"));

    QTest::mouseClick(Control<QPushButton>("Btn_RemoteClearPlayStop"), Qt::LeftButton);
    EXPECT_TRUE(Shown("L_RemoteMidiPlayStop").isEmpty());
    QTest::mouseClick(Control<QPushButton>("Btn_RemoteLearnNextTitle"), Qt::LeftButton);
    // 0xB0 is a controller on channel index 0. Controller 0 with value 1 is skipped, and 0x41 with
    // 0x7F gives controller 65, shown as "Kanal 1, Controller 65".
    Send({0xB0, 0x00, 0x01, 0xB0, 0x41, 0x7F});  // a bank select first, then the pedal
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("L_RemoteMidiNextTitle") == QStringLiteral("Kanal 1, Controller 65"); }, 2000));
    // Ticking the box after learning sets the last field of the written message to true.
    Control<QCheckBox>("CB_RemoteEveryNextTitle")->setChecked(true);

    TSettings written;
    page_.WriteSettings(written);
    EXPECT_EQ(written.RemoteMidiStop, (TRemoteMessage{TRemoteMessage::Note, 9, 36, false}));
    // A cleared action is written as a default-constructed message.
    EXPECT_EQ(written.RemoteMidiPlayStop, TRemoteMessage{});
    EXPECT_EQ(written.RemoteMidiNextTitle, (TRemoteMessage{TRemoteMessage::Controller, 0, 65, true}));
    EXPECT_EQ(written.RemoteProgramChannel, 16);
    // No input port is chosen, so the written port name stays empty.
    EXPECT_TRUE(written.RemoteInputPort.isEmpty());
}

TEST_F(RemotePage, LearnsAKeyUnlessTheProgramOrAnotherActionHasIt)
{
    TSettings settings;
    // Keys are stored as the combined integer of a QKeyCombination, and 0 stands for no key.
    settings.RemoteKeyPreviousTitle = QKeyCombination(Qt::Key_Left).toCombined();
    page_.ReadSettings(settings);
    page_.show();
    EXPECT_EQ(Shown("L_RemoteKeyPreviousTitle"), QKeySequence(Qt::Key_Left).toString(QKeySequence::NativeText));

    QTest::mouseClick(Control<QPushButton>("Btn_RemoteLearnKeyNextTitle"), Qt::LeftButton);
    Press(Qt::Key_Space);  // the capture's key
    // Space is refused: the label stays empty and the hint says the program already uses that key.
    EXPECT_TRUE(Shown("L_RemoteKeyNextTitle").isEmpty());
    EXPECT_TRUE(Shown("L_RemoteHint").contains(QStringLiteral("verwendet das Programm schon")));
    QTest::mouseClick(Control<QPushButton>("Btn_RemoteLearnKeyNextTitle"), Qt::LeftButton);
    Press(Qt::Key_Left);
    EXPECT_EQ(Shown("L_RemoteHint"), QStringLiteral("Diese Taste löst schon \"Vorheriger Titel\" aus."));
    QTest::mouseClick(Control<QPushButton>("Btn_RemoteLearnKeyNextTitle"), Qt::LeftButton);
    Press(Qt::Key_Shift);  // a modifier alone waits for the key
    Press(Qt::Key_Right);
    EXPECT_EQ(Shown("L_RemoteKeyNextTitle"), QKeySequence(Qt::Key_Right).toString(QKeySequence::NativeText));
    // Clearing the previous-title key after Right was learned for next title makes it write 0.
    QTest::mouseClick(Control<QPushButton>("Btn_RemoteClearKeyPreviousTitle"), Qt::LeftButton);

    TSettings written;
    page_.WriteSettings(written);
    EXPECT_EQ(written.RemoteKeyNextTitle, QKeyCombination(Qt::Key_Right).toCombined());
    EXPECT_EQ(written.RemoteKeyPreviousTitle, 0);
}

}  // namespace
