#pragma once

#include <chrono>
#include <cstdint>

namespace kantiro {

// The millisecond clock that song time is taken from. Tests replace it to step the player.
// Thread safety: NowMs may be called from any thread.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t NowMs() const = 0;
    // The same clock in microseconds, for stamping MIDI input whose clocks come every few ms.
    virtual int64_t NowUs() const { return NowMs() * 1000; }
};

// The monotonic system clock (CLOCK_MONOTONIC on Linux) in whole milliseconds.
class TSteadyClock final : public IClock {
public:
    int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t NowUs() const override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace kantiro
