#pragma once

#include "remote/midi_stream_parser.h"
#include "settings/settings.h"

#include <cstdint>
#include <vector>

namespace kantiro {

// What an incoming message asks for: an action pressed or released, or a set-list entry.
struct TRemoteEvent {
    enum TKind : uint8_t {
        Press,        // the action's pedal went down (or a message without a release came)
        Release,      // its pedal came up: ends winding
        SelectEntry,  // a Program Change chose set-list entry Entry
    };
    TKind Kind = Press;
    TRemoteAction Action = TRemoteAction::PlayStop;
    int Entry = 0;  // 1 for the first entry
    bool HasRelease = false;  // a Release will follow this Press (a note, a controller without "every value")
    int64_t TimeUs = 0;

    bool operator==(const TRemoteEvent&) const = default;
};

// Decides which actions the messages of a foot controller trigger, by the learnt messages of
// the settings:
// - a note triggers with its Note On and is released with its Note Off;
// - a controller triggers when its value rises from below 64 to 64 or more and is released
//   when it falls below 64 again; with "every value" each message triggers;
// - a program triggers its action; a Program Change that no action has learnt chooses the
//   set-list entry of its number on the channel RemoteProgramChannel names, counted on from
//   the last Bank Select (MSB and LSB) of that channel: entry (bank * 128 + program + 1).
// Clock, active sensing, system-exclusive and every other message trigger nothing.
// Thread safety: one thread.
class TRemoteMatcher {
public:
    // Appends what `message` triggers to `events`.
    void Match(const TMidiMessage& message, const TSettings& settings, std::vector<TRemoteEvent>& events);
    // Forgets controller values and banks (the input was opened anew).
    void Reset() { *this = TRemoteMatcher(); }

private:
    uint8_t controllers_[16][128] = {};  // last value of every controller, 0 before the first
    int16_t bankMsb_[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int16_t bankLsb_[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace kantiro
