// The window following an external player over a real JACK server: a client of ours plays the
// beat clock, and the position, the slider, the highlighted line and a capture follow it.
#include "main_form_fixture.h"

#include "jack_midi_sender.h"
#include "real_servers.h"

#include "playback/input/remote_control.h"
#include "playback/midi/rtmidi_output.h"

#include <QSlider>
#include <QTest>

#include <unistd.h>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

TEST_F(MainFormTest, FollowingAnExternalPlayerMovesTheDisplayAndTheCaptureWithItsClock)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    kantiro::test::TJackMidiSender sender("kantiro-follow-" + std::to_string(::getpid()));
    ASSERT_TRUE(sender.Ok());
    TSteadyClock steady;
    TRemoteControl remote(steady);
    Document.Settings.RemoteInputPort = QString::fromStdString(sender.PortName());
    TMainForm& form = Start();
    // Lines every bar at 120 per minute: line 2 starts at 2 s (two bars of clocks: 192 ticks of 24 per beat).
    ASSERT_TRUE(form.DateiOeffnen(SongWithLines(QStringLiteral("folgen.mid"), {"eins", "zwei", "drei", "vier"})));
    form.SetRemoteControl(&remote);
    form.SetFollowing(true);
    ASSERT_TRUE(form.Following());
    ASSERT_TRUE(WaitUntil([&] { return sender.Connected(); }));

    // Start, then 2.5 s of clocks at 120 per minute (48 a second).
    const int64_t start = kantiro::test::TJackMidiSender::NowUs() + 100'000;
    sender.Send(start, {0xFA});
    for (int k = 0; k < 120; ++k)
        sender.Send(start + k * 20'833, {0xF8});
    form.Btn_RecClick();  // a capture while following: Space stamps at the followed position
    ASSERT_TRUE(WaitUntil([&] { return remote.FollowedPosition().Ms >= 1000; }, 5000));
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([&] { return remote.FollowedPosition().Ms >= 2300; }, 5000));
    form.DisplayTimerTimer();
    const int32_t followed = remote.FollowedPosition().Ms;
    EXPECT_NEAR(Find<QSlider>("PosSlider")->value(), followed, 100);
    EXPECT_EQ(Find<QListWidget>("TextList")->currentRow(), 1);  // "zwei" from 2 s on
    EXPECT_FALSE(Player.Playing.load());  // the program plays nothing itself
    form.Btn_StopClick();
    // The stamp fell about a second into the song (ticks at 120 per minute: 480 a beat, 960 a second).
    EXPECT_NEAR(Document.Song.LyricsArray[1].SongPosition, 960, 200);
    EXPECT_TRUE(Document.Modified());
    form.SetFollowing(false);
    form.SetRemoteControl(nullptr);
}
