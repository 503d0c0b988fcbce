#pragma once

#include "input/arrival_fit.h"
#include "input/beat_clock_follower.h"

#include "remote/midi_stream_parser.h"

#include <cstdint>

namespace kantiro {

// The frame rates of MIDI Time Code, by the code the sender puts into the hours.
enum class TMtcRate : uint8_t { Fps24 = 0, Fps25 = 1, Fps2997Drop = 2, Fps30 = 3 };

// Milliseconds of a time code (29.97 drop-frame: frames 0 and 1 of each minute are skipped,
// except in every tenth minute).
double TimeCodeMs(int hours, int minutes, int seconds, int frames, TMtcRate rate);
// Milliseconds of one frame.
double FrameMs(TMtcRate rate);

// Follows the MIDI Time Code of an external player: quarter frames (F1) and full frames
// (F0 7F xx 01 01 hh mm ss ff F7), all four frame rates. Eight quarter frames in a row (two
// frames) give the time; it then moves on by a quarter frame with every further one and is
// set again by each complete eight. Between quarter frames the time runs on in real time,
// never past the next quarter frame's. A full frame puts the position there and holds it.
// Quarter frames that run backwards, or stop for 4 intervals, hold the position until a new
// complete eight comes in order.
// Thread safety: one thread (the owner of the MIDI input).
class TMtcFollower {
public:
    static constexpr int kMissingIntervals = 4;

    TFollowEvent Put(const TMidiMessage& message);
    TFollowEvent Check(int64_t nowUs);
    // The time code's position in milliseconds at `nowUs`.
    double MsAt(int64_t nowUs) const;
    bool Running() const { return running_; }
    bool HasPosition() const { return hasPosition_; }

private:
    TFollowEvent PutQuarterFrame(uint8_t data, int64_t timeUs);
    void Hold();

    uint8_t pieces_[8] = {};
    int inOrder_ = 0;     // pieces received in order since a piece 0 (8: a complete time)
    int lastPiece_ = -1;
    TMtcRate rate_ = TMtcRate::Fps25;
    TArrivalFit fit_;
    double positionMs_ = 0;  // at refUs_
    double refUs_ = 0;
    bool running_ = false;
    bool hasPosition_ = false;
    bool wasRunning_ = false;  // for Lost/Resumed
};

}  // namespace kantiro
