#pragma once

#include "input/arrival_fit.h"

#include "remote/midi_stream_parser.h"

#include <cstdint>

namespace kantiro {

// What a follower tells its owner about a message or the passing of time.
enum class TFollowEvent : uint8_t {
    None,
    Started,     // Start: position 0, running
    Continued,   // Continue: running from the position it holds
    Stopped,     // Stop: held
    Located,     // a new position while held (Song Position Pointer, time-code full frame)
    Lost,        // no clock (quarter frame) for 4 intervals without a Stop: held
    Resumed,     // clocks came back after Lost
    RateAbsurd,  // clocks below 20 or above 400 beats per minute: ignored
    RateUsable,  // the clocks are usable again
};

// Follows the MIDI beat clock of an external player: Start (FA) = position 0 and running,
// Continue (FB) = running from the position held, Stop (FC) = held, Song Position Pointer (F2)
// = the position in sixteenth notes, Timing Clock (F8) = 24 per quarter note. The first clock
// after Start or Continue marks the position held (the sender plays from there); every clock
// after it moves on by one. The position is counted in clocks, so the sender's tempo changes
// are followed without knowing them; between clocks it moves on smoothly at the smoothed clock
// interval, never past the next clock's position. Clocks that stop coming for 4 intervals
// without a Stop hold the position until they return; clocks below 20 or above 400 beats per
// minute over a quarter note of clocks are ignored (the position holds).
// Times are microseconds of the input's clock (the arrival stamps).
// Thread safety: one thread (the owner of the MIDI input).
class TBeatClockFollower {
public:
    static constexpr double kMinBpm = 20;
    static constexpr double kMaxBpm = 400;
    static constexpr int kMissingIntervals = 4;

    // Takes a clock, Start, Continue, Stop or Song Position Pointer; other messages are ignored.
    TFollowEvent Put(const TMidiMessage& message);
    // Lost, once, when the clocks stopped coming by `nowUs`; else None.
    TFollowEvent Check(int64_t nowUs);
    // The position in clocks at `nowUs`.
    double ClocksAt(int64_t nowUs) const;
    bool Running() const { return running_ && !awaitingFirst_ && !lost_ && !rateAbsurd_; }
    // Whether Start, Continue or a Song Position Pointer has come: only then is there a position.
    bool HasPosition() const { return hasPosition_; }
    // The tempo of the clocks as last measured, 0 while unknown.
    double Bpm() const;

private:
    bool ClockUsable();

    TArrivalFit fit_;
    int64_t clocks_ = 0;   // the position at the last counted clock (or where it was put)
    double clockUs_ = 0;   // when that clock came (smoothed)
    bool hasPosition_ = false;
    bool running_ = false;
    bool awaitingFirst_ = false;
    bool lost_ = false;
    bool rateAbsurd_ = false;
    double lastInterval_ = 0;  // the last interval judged usable, for the time after a gap cleared the fit
};

}  // namespace kantiro
