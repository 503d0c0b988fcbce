/*
 * Runs the MIDI start and the device listing once, either on a worker started by Begin or inline
 * in Wait when Begin never ran, and hands out the device list a single time.
 */
#include "sound_system_start.h"

#include <utility>

namespace kantiro {

TSoundSystemStart::TSoundSystemStart(TStartMidi startMidi, TListDevices listDevices)
    : startMidi_(std::move(startMidi)), listDevices_(std::move(listDevices))
{
}

TSoundSystemStart::~TSoundSystemStart()
{
    if (worker_.joinable())
        worker_.join();
}

void TSoundSystemStart::Run()
{
    if (startMidi_)
        startMidi_();
    if (listDevices_)
        devices_ = listDevices_();
    // The release store pairs with the acquire in Finished, so an owner that sees true also sees
    // devices_.
    finished_.store(true, std::memory_order_release);
}

void TSoundSystemStart::Begin()
{
    if (begun_)
        return;
    begun_ = true;
    worker_ = std::thread([this] { Run(); });
}

void TSoundSystemStart::Wait()
{
    if (!begun_) {
        begun_ = true;
        Run();
    }
    if (worker_.joinable())
        worker_.join();
}

std::optional<std::vector<TAudioDevice>> TSoundSystemStart::TakeAudioDevices()
{
    Wait();
    return std::exchange(devices_, std::nullopt);
}

}  // namespace kantiro
