/*
 * Keeps the last kWindow arrival times in a ring and fits a straight line through them by least
 * squares against their index. This gives a smoothed interval between arrivals and a smoothed time
 * for the newest one. Each Add refits, and times must come in order.
 */
#include "input/arrival_fit.h"

#include <algorithm>

namespace kantiro {

namespace {
constexpr int kFitFrom = 4;  // fewer arrivals than this: the last one as it was
}  // namespace

void TArrivalFit::Reset()
{
    *this = TArrivalFit();
}

void TArrivalFit::Add(int64_t timeUs)
{
    times_[static_cast<size_t>(next_)] = timeUs;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    Fit();
}

double TArrivalFit::SpanIntervalUs() const
{
    if (count_ < 2)
        return 0;
    // Index of the oldest kept arrival.
    const int first = (next_ + kWindow - count_) % kWindow;
    // The mean gap over the window: the span from oldest to newest divided by the count_ - 1 gaps
    // between them.
    return static_cast<double>(LastArrivalUs() - times_[static_cast<size_t>(first)]) / (count_ - 1);
}

void TArrivalFit::Fit()
{
    const int64_t newest = LastArrivalUs();
    if (count_ < 2) {
        last_ = static_cast<double>(newest);
        interval_ = 0;
        return;
    }
    // Least squares over the window, times relative to the newest (doubles stay exact enough).
    const int first = (next_ + kWindow - count_) % kWindow;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (int i = 0; i < count_; ++i) {
        const double x = i;
        const double y = static_cast<double>(times_[static_cast<size_t>((first + i) % kWindow)] - newest);
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    const double n = count_;
    // The denominator is nonzero because count_ is at least 2 here.
    const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    const double intercept = (sumY - slope * sumX) / n;
    interval_ = std::max(slope, 0.0);
    // The fitted value at the newest index n - 1, shifted back from the newest-relative times.
    last_ = count_ < kFitFrom ? static_cast<double>(newest) : static_cast<double>(newest) + intercept + slope * (n - 1);
}

}  // namespace kantiro
