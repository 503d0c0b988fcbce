#include "input/beat_clock_follower.h"

#include <algorithm>

namespace kantiro {

namespace {

// Clocks before their tempo is judged: a whole window, so that a burst of clocks after a stall
// (of the sender, or of a JACK server on a busy machine) is not taken for an absurd tempo.
constexpr int kRateFrom = TArrivalFit::kWindow;

double BpmOfInterval(double intervalUs)
{
    return intervalUs > 0 ? 60e6 / (intervalUs * 24) : 0;
}

}  // namespace

double TBeatClockFollower::Bpm() const
{
    return BpmOfInterval(fit_.Count() >= 2 ? fit_.SpanIntervalUs() : lastInterval_);
}

bool TBeatClockFollower::ClockUsable()
{
    if (fit_.Count() < kRateFrom)
        return !rateAbsurd_;
    const double bpm = BpmOfInterval(fit_.SpanIntervalUs());
    rateAbsurd_ = bpm < kMinBpm || bpm > kMaxBpm;
    return !rateAbsurd_;
}

TFollowEvent TBeatClockFollower::Put(const TMidiMessage& message)
{
    switch (message.Status) {
    case 0xF8: {
        const int64_t time = message.TimeUs;
        TFollowEvent event = TFollowEvent::None;
        // After a gap the interval across it means nothing: the fit starts anew. A fit of one
        // clock knows no interval yet; then only a gap longer than at the slowest tempo counts.
        if (fit_.Count() > 0) {
            const double gap = static_cast<double>(time - fit_.LastArrivalUs());
            const double limit = fit_.IntervalUs() > 0 ? kMissingIntervals * fit_.IntervalUs()
                                                       : kMissingIntervals * 60e6 / (kMinBpm * 24);
            if (gap > limit)
                fit_.Reset();
        }
        fit_.Add(time);
        const bool wasAbsurd = rateAbsurd_;
        if (!ClockUsable())
            return wasAbsurd ? TFollowEvent::None : TFollowEvent::RateAbsurd;
        if (wasAbsurd)
            event = TFollowEvent::RateUsable;
        if (fit_.Count() >= kRateFrom)
            lastInterval_ = fit_.IntervalUs();
        if (!running_)
            return event;
        if (awaitingFirst_)
            awaitingFirst_ = false;
        else
            ++clocks_;
        // The smoothed time, but never later than the clock itself came: the position at its
        // arrival is at least the clock's.
        clockUs_ = std::min(fit_.LastUs(), static_cast<double>(time));
        if (lost_) {
            lost_ = false;
            event = TFollowEvent::Resumed;
        }
        return event;
    }
    case 0xFA:
        clocks_ = 0;
        hasPosition_ = true;
        running_ = awaitingFirst_ = true;
        lost_ = false;
        return TFollowEvent::Started;
    case 0xFB:
        hasPosition_ = true;
        running_ = awaitingFirst_ = true;
        lost_ = false;
        return TFollowEvent::Continued;
    case 0xFC:
        if (!running_)
            return TFollowEvent::None;
        running_ = awaitingFirst_ = false;
        return TFollowEvent::Stopped;
    case 0xF2:
        clocks_ = (static_cast<int64_t>(message.Data2) << 7 | message.Data1) * 6;
        hasPosition_ = true;
        clockUs_ = static_cast<double>(message.TimeUs);
        return TFollowEvent::Located;
    default:
        return TFollowEvent::None;
    }
}

TFollowEvent TBeatClockFollower::Check(int64_t nowUs)
{
    const double interval = fit_.IntervalUs() > 0 ? fit_.IntervalUs() : lastInterval_;
    if (!running_ || awaitingFirst_ || lost_ || fit_.Count() == 0 || interval <= 0)
        return TFollowEvent::None;
    if (static_cast<double>(nowUs - fit_.LastArrivalUs()) <= kMissingIntervals * interval)
        return TFollowEvent::None;
    lost_ = true;
    return TFollowEvent::Lost;
}

double TBeatClockFollower::ClocksAt(int64_t nowUs) const
{
    const double base = static_cast<double>(clocks_);
    if (!running_ || awaitingFirst_ || rateAbsurd_)
        return base;
    // Held after missing clocks at the position the next clock would have brought.
    if (lost_)
        return base + 1;
    const double interval = fit_.IntervalUs() > 0 ? fit_.IntervalUs() : lastInterval_;
    if (interval <= 0)
        return base;
    return base + std::clamp((static_cast<double>(nowUs) - clockUs_) / interval, 0.0, 1.0);
}

}  // namespace kantiro
