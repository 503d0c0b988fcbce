#pragma once

#include "input/beat_clock_follower.h"
#include "input/mtc_follower.h"

#include "remote/midi_stream_parser.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kantiro {

struct TSong;

// Where an external player is in the song, as the displays read it.
struct TFollowedPosition {
    enum TSource : uint8_t { None, Clock, TimeCode };
    TSource Source = None;  // the one that last told a position; None before any
    bool Running = false;
    int32_t Ms = 0;         // song time, 0 to the song's length
};

// Follows an external player (an arranger keyboard, a sequencer, a DAW) by its MIDI beat clock
// or its MIDI Time Code, whichever tells a position; turns it into song time through the song's
// tempo map (clocks: (sixteenths * 6 + clocks since) * division / 24 ticks) and keeps it
// inside the song. Status messages in German say what the user should know (clocks lost, an
// absurd tempo, a position beyond the song's end), once each time it happens.
// Thread safety: one thread (the owner of the MIDI input).
class TExternalFollower {
public:
    // The song whose tempo map turns clocks into time (may be null: then no position).
    void SetSong(const TSong* song) { song_ = song; }
    // Without the clock only time code is followed (kantiro-cli follow --mtc).
    void SetAcceptClock(bool accept) { acceptClock_ = accept; }

    // Takes a system real-time, system-common or system-exclusive message.
    void Put(const TMidiMessage& message, std::vector<QString>& status);
    // Notices clocks that stopped coming by `nowUs`.
    void Check(int64_t nowUs, std::vector<QString>& status);
    TFollowedPosition PositionAt(int64_t nowUs) const;

private:
    int32_t SongMsOfClocks(double clocks) const;
    void Report(TFollowEvent event, TFollowedPosition::TSource source, std::vector<QString>& status);

    const TSong* song_ = nullptr;
    bool acceptClock_ = true;
    TBeatClockFollower clock_;
    TMtcFollower timeCode_;
    TFollowedPosition::TSource source_ = TFollowedPosition::None;
    bool beyondEndReported_ = false;
};

}  // namespace kantiro
