#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace kantiro {

// Runs `tick` at every whole millisecond of the monotonic clock on a thread of its own
// (absolute deadlines, so a late wake-up does not shift the next ones). Asks for SCHED_FIFO and
// stays at normal priority when the system does not allow it.
// Thread safety: construct and destroy on one thread; `tick` runs on the new thread only.
class TDispatcherThread {
public:
    explicit TDispatcherThread(std::function<void()> tick);
    ~TDispatcherThread();
    TDispatcherThread(const TDispatcherThread&) = delete;
    TDispatcherThread& operator=(const TDispatcherThread&) = delete;

    // True once the thread runs with real-time priority.
    bool RealTime() const { return realTime_.load(); }

private:
    void Run();

    std::function<void()> tick_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> realTime_{false};
    std::thread thread_;
};

}  // namespace kantiro
