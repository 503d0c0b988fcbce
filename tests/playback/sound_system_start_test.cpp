/*
 * Tests the one-time startup of the sound system. A MIDI start callback and a device-listing
 * callback run once, either on a worker after Begin or on the caller's thread when Wait comes
 * first. The listed devices can be taken out once only.
 */
#include "sound_system_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kantiro {
namespace {

// The counters are atomic because the callbacks may run on the worker thread while the test thread
// reads them after Wait.
struct TAsked {
    std::atomic<int> MidiStarts{0};
    std::atomic<int> Listings{0};
    std::thread::id MidiThread;
};

// Builds a listing callback that counts its calls and returns two devices, so a test can check
// both how often it was asked and the order of the devices.
TSoundSystemStart::TListDevices TwoDevices(TAsked& asked)
{
    // Captures asked by reference, so asked must outlive the start object holding this callback.
    return [&asked] {
        ++asked.Listings;
        TAudioDevice first;
        first.Name = QStringLiteral("Null-Ausgang");
        TAudioDevice second;
        second.Name = QStringLiteral("USB Audio");
        return std::vector<TAudioDevice>{first, second};
    };
}

TEST(SoundSystemStart, AsksOnItsWorkerOnceAndHandsTheDevicesOverOnce)
{
    TAsked asked;
    TSoundSystemStart start([&] {
        ++asked.MidiStarts;
        asked.MidiThread = std::this_thread::get_id();
    }, TwoDevices(asked));
    start.Begin();
    // A repeated Begin must not start a second run; MidiStarts stays at 1.
    start.Begin();
    start.Wait();
    EXPECT_TRUE(start.Finished());
    // A different thread id shows the MIDI start ran on the worker.
    EXPECT_NE(asked.MidiThread, std::this_thread::get_id());
    const auto devices = start.TakeAudioDevices();
    ASSERT_TRUE(devices.has_value());
    ASSERT_EQ(devices->size(), 2U);
    EXPECT_EQ((*devices)[1].Name, QStringLiteral("USB Audio"));
    // A second setup (the synthesizer could not start) lists the devices anew, not from here.
    EXPECT_FALSE(start.TakeAudioDevices().has_value());
    start.Begin();
    start.Wait();
    EXPECT_EQ(asked.MidiStarts.load(), 1);
    EXPECT_EQ(asked.Listings.load(), 1);
}

TEST(SoundSystemStart, WaitBeforeBeginAsksOnTheCallersThreadAndBeginThenAsksNothing)
{
    TAsked asked;
    TSoundSystemStart start([&] {
        ++asked.MidiStarts;
        asked.MidiThread = std::this_thread::get_id();
    }, TwoDevices(asked));
    EXPECT_FALSE(start.Finished());
    start.Wait();
    EXPECT_TRUE(start.Finished());
    // The same thread id shows that Wait without Begin did the work synchronously.
    EXPECT_EQ(asked.MidiThread, std::this_thread::get_id());
    // Begin after a finished start asks nothing, so both counters stay at 1.
    start.Begin();
    start.Wait();
    EXPECT_EQ(asked.MidiStarts.load(), 1);
    EXPECT_EQ(asked.Listings.load(), 1);
    EXPECT_TRUE(start.TakeAudioDevices().has_value());
}

}  // namespace
}  // namespace kantiro
