#include "input/mtc_follower.h"

#include <algorithm>

namespace kantiro {

double FrameMs(TMtcRate rate)
{
    switch (rate) {
    case TMtcRate::Fps24: return 1000.0 / 24;
    case TMtcRate::Fps25: return 1000.0 / 25;
    case TMtcRate::Fps2997Drop: return 1001.0 / 30;
    case TMtcRate::Fps30: return 1000.0 / 30;
    }
    return 40;
}

double TimeCodeMs(int hours, int minutes, int seconds, int frames, TMtcRate rate)
{
    const int64_t wholeSeconds = (int64_t{hours} * 60 + minutes) * 60 + seconds;
    if (rate == TMtcRate::Fps2997Drop) {
        const int64_t totalMinutes = int64_t{hours} * 60 + minutes;
        const int64_t frameNumber = wholeSeconds * 30 + frames - 2 * (totalMinutes - totalMinutes / 10);
        return static_cast<double>(frameNumber) * FrameMs(rate);
    }
    return static_cast<double>(wholeSeconds) * 1000 + frames * FrameMs(rate);
}

void TMtcFollower::Hold()
{
    running_ = false;
    inOrder_ = 0;
    fit_.Reset();
}

TFollowEvent TMtcFollower::Put(const TMidiMessage& message)
{
    if (message.Status == 0xF1)
        return PutQuarterFrame(message.Data1, message.TimeUs);
    // F0 7F <device> 01 01 hh mm ss ff F7: a full frame, sent when the sender locates.
    const auto& b = message.SysEx;
    if (message.Status != 0xF0 || message.SysExLength != 10 || b[1] != 0x7F || b[3] != 0x01 || b[4] != 0x01)
        return TFollowEvent::None;
    const auto rate = static_cast<TMtcRate>((b[5] >> 5) & 3);
    positionMs_ = TimeCodeMs(b[5] & 0x1F, b[6] & 0x3F, b[7] & 0x3F, b[8] & 0x1F, rate);
    rate_ = rate;
    refUs_ = static_cast<double>(message.TimeUs);
    hasPosition_ = true;
    Hold();
    wasRunning_ = false;
    return TFollowEvent::Located;
}

TFollowEvent TMtcFollower::PutQuarterFrame(uint8_t data, int64_t timeUs)
{
    const int piece = (data >> 4) & 7;
    const uint8_t value = data & 0x0F;
    const int expected = (lastPiece_ + 1) % 8;
    TFollowEvent event = TFollowEvent::None;
    // A gap: the count of quarter frames since the last complete eight is not to be trusted.
    if (fit_.Count() > 0 &&
        static_cast<double>(timeUs - fit_.LastArrivalUs()) > kMissingIntervals * FrameMs(rate_) * 1000 / 4) {
        if (running_)
            event = TFollowEvent::Lost;
        Hold();
    }
    if (lastPiece_ >= 0 && piece != expected) {
        // Out of order (running backwards, or lost on the way): hold until a complete eight.
        if (running_)
            event = TFollowEvent::Stopped;
        Hold();
        wasRunning_ = false;
    }
    lastPiece_ = piece;
    pieces_[piece] = value;
    inOrder_ = piece == 0 ? 1 : inOrder_ > 0 ? inOrder_ + 1 : 0;
    fit_.Add(timeUs);
    if (inOrder_ == 8) {
        // Piece 0 was sent at the start of the frame the eight describe; this one, the
        // eighth, comes a frame and three quarters later.
        rate_ = static_cast<TMtcRate>((pieces_[7] >> 1) & 3);
        const int frames = pieces_[0] | (pieces_[1] & 1) << 4;
        const int seconds = pieces_[2] | (pieces_[3] & 3) << 4;
        const int minutes = pieces_[4] | (pieces_[5] & 3) << 4;
        const int hours = pieces_[6] | (pieces_[7] & 1) << 4;
        positionMs_ = TimeCodeMs(hours, minutes, seconds, frames, rate_) + 1.75 * FrameMs(rate_);
        refUs_ = std::min(fit_.LastUs(), static_cast<double>(timeUs));
        hasPosition_ = true;
        inOrder_ = 0;
        if (!running_) {
            running_ = true;
            event = wasRunning_ ? TFollowEvent::Resumed : TFollowEvent::Continued;
        }
        wasRunning_ = true;
        return event;
    }
    if (running_) {
        positionMs_ += FrameMs(rate_) / 4;
        refUs_ = std::min(fit_.LastUs(), static_cast<double>(timeUs));
    }
    return event;
}

TFollowEvent TMtcFollower::Check(int64_t nowUs)
{
    if (!running_ || fit_.Count() == 0)
        return TFollowEvent::None;
    if (static_cast<double>(nowUs - fit_.LastArrivalUs()) <= kMissingIntervals * FrameMs(rate_) * 1000 / 4)
        return TFollowEvent::None;
    positionMs_ += FrameMs(rate_) / 4;  // held where the next quarter frame would have put it
    Hold();
    return TFollowEvent::Lost;
}

double TMtcFollower::MsAt(int64_t nowUs) const
{
    if (!running_)
        return positionMs_;
    const double quarter = FrameMs(rate_) / 4;
    return positionMs_ + std::clamp((static_cast<double>(nowUs) - refUs_) / 1000, 0.0, quarter);
}

}  // namespace kantiro
