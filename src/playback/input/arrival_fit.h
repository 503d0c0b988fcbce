#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kantiro {

// The times at which the messages of a steady stream (clocks, time-code quarter frames)
// arrived, smoothed: a straight line through the last kWindow arrivals gives the interval and
// the time the last message "should" have come. A single late or early arrival (the sender's
// jitter, the period of a JACK server) then moves the followed position by a fraction of its
// error; a tempo change is taken over within one window.
// Thread safety: one thread.
class TArrivalFit {
public:
    static constexpr int kWindow = 24;  // one quarter note of clocks

    void Reset();
    void Add(int64_t timeUs);
    int Count() const { return count_; }
    // The time from one message to the next; 0 until two have come.
    double IntervalUs() const { return interval_; }
    // The interval over the whole window (first to last arrival): a burst after a stall of the
    // sender or the server hardly moves it, unlike the fitted slope.
    double SpanIntervalUs() const;
    // The fitted time of the last message (its arrival until there are enough for a line).
    double LastUs() const { return last_; }
    // The arrival of the last message as it was.
    int64_t LastArrivalUs() const { return count_ ? times_[static_cast<size_t>((next_ + kWindow - 1) % kWindow)] : 0; }

private:
    void Fit();

    std::array<int64_t, kWindow> times_{};
    int count_ = 0;
    int next_ = 0;
    double interval_ = 0;
    double last_ = 0;
};

}  // namespace kantiro
