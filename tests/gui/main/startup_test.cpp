// The window shows its song before the sound servers have answered; playing waits for them.
#include "main_form_fixture.h"

#include "playback/sound_system_start.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Servers that answer only when the test lets them.
class THeldServers {
public:
    void Ask()
    {
        std::unique_lock lock(mutex_);
        asked_ = true;
        answer_.wait(lock, [this] { return released_; });
    }
    bool Asked()
    {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        answer_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable answer_;
    bool asked_ = false;
    bool released_ = false;
};

class Startup : public MainFormTest {
protected:
    // The window as the program starts it: the song opened, the servers asked on a worker.
    void StartWithSong()
    {
        const QString song = SongWithLines(QStringLiteral("lied.mid"), {"Erste Zeile", "Zweite Zeile"}, 4);
        Form = std::make_unique<TMainForm>(Document, *Store, Player, nullptr);
        Form->SetSoundSystemStart(&Systems);
        Form->resize(700, 500);
        Form->show();
        ASSERT_TRUE(Form->DateiOeffnen(song));
    }

    // Whatever a test ends with, the worker gets its answer and the window goes before the worker.
    ~Startup() override
    {
        Servers.Release();
        if (Form)
            Form->Player().Stop();
        Form.reset();
    }

    THeldServers Servers;
    TSoundSystemStart Systems{[this] { Servers.Ask(); }, [] { return std::vector<TAudioDevice>{}; }};
};

}  // namespace

TEST_F(Startup, TheWindowShowsItsSongBeforeTheOutputsAndTheInputAreOpened)
{
    StartWithSong();
    // The servers are asked only once the window has painted.
    ASSERT_TRUE(WaitUntil([&] { return Servers.Asked(); }));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->windowTitle().contains(QStringLiteral("lied.mid")));
    const auto* list = Find<QListWidget>("TextList");
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().trimmed(), QStringLiteral("Erste Zeile"));
    EXPECT_TRUE(Player.MidiOutputList.empty());
    EXPECT_FALSE(Systems.Finished());

    Servers.Release();
    ASSERT_TRUE(WaitUntil([&] { return !Player.MidiOutputList.empty(); }));
    EXPECT_EQ(Player.CurrentOutputName(), QStringLiteral("Aufnahme"));
    EXPECT_TRUE(TMessages::Shown().isEmpty());
}

TEST_F(Startup, PlayBeforeTheServersAnswerWaitsForThemAndPlays)
{
    StartWithSong();
    ASSERT_TRUE(WaitUntil([&] { return Servers.Asked(); }));
    ASSERT_TRUE(Player.MidiOutputList.empty());

    std::thread answer([&] { Servers.Release(); });
    Form->Btn_PlayClick();
    answer.join();
    EXPECT_TRUE(Player.Playing.load());
    EXPECT_TRUE(Output.IsOpen());
    Step(2100);  // the song's note sounds with its second line, two seconds in
    bool noteOn = false;
    for (const TSentMessage& message : Output.Messages())
        noteOn = noteOn || (message.Bytes.size() == 3 && message.Bytes[0] == 0x90 && message.Bytes[2] > 0);
    EXPECT_TRUE(noteOn);
    // No message besides the song playing: the wait is the musician's only sign of it.
    EXPECT_TRUE(TMessages::Shown().isEmpty());
}
