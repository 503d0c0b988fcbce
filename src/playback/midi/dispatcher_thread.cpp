/*
 * Runs the player's tick on a thread created in the constructor, which sleeps to absolute
 * millisecond deadlines of the monotonic clock. The destructor raises stop_ and joins, so the
 * thread ends after at most one more tick.
 */
#include "midi/dispatcher_thread.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <cerrno>
#include <cstdint>

namespace kantiro {

namespace {

constexpr int64_t kPeriodNs = 1'000'000;
constexpr int kRealTimePriority = 70;

int64_t ToNs(const timespec& time)
{
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

timespec FromNs(int64_t ns)
{
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNs(now);
}

}  // namespace

TDispatcherThread::TDispatcherThread(std::function<void()> tick) : tick_(std::move(tick)), thread_([this] { Run(); })
{
}

TDispatcherThread::~TDispatcherThread()
{
    stop_ = true;
    thread_.join();
}

void TDispatcherThread::Run()
{
    sched_param param{};
    param.sched_priority = kRealTimePriority;
    // When the system refuses, the thread keeps its normal policy; realTime_ records the outcome
    // for RealTime().
    realTime_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;

    // Deadlines sit on whole milliseconds, where the millisecond clock of the player ticks over.
    int64_t deadline = (NowNs() / kPeriodNs + 1) * kPeriodNs;
    while (!stop_.load(std::memory_order_relaxed)) {
        const timespec wake = FromNs(deadline);
        // A signal interrupts the sleep; with TIMER_ABSTIME the retry keeps the same wake time, so
        // nothing drifts.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
        tick_();
        deadline += kPeriodNs;
        // Example: the tick for the 5 ms deadline finishes at 7.3 ms; the next deadline, 6 ms, has
        // passed, so it becomes 8 ms and the ticks for 6 and 7 are skipped.
        const int64_t now = NowNs();
        if (deadline <= now)  // woke too late for the next deadline: skip the missed ones
            deadline = (now / kPeriodNs + 1) * kPeriodNs;
    }
}

}  // namespace kantiro
