#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// A message from the dispatcher thread to the owner of the player, built without allocating;
// the owner turns it into text on its own thread (PlayerMessageText).
struct TPlayerMessage {
    enum TKind : uint8_t {
        SongEnded,          // the player stopped itself after the end of the song
        EventDropped,       // an event kept failing to send and was skipped
        SynthRenderFailed,  // the synthesizer could not render
        SynthQueueFull,     // the audio queue had no room: the device does not take the audio
    };
    TKind Kind = SongEnded;
    int32_t Track = 0;
    int32_t TimePosition = 0;  // ms of the event, or song time of the audio
    uint8_t Status = 0;        // status byte of a dropped event
};

// The text to show for a message, in the program's language; empty for messages that need no text.
QString PlayerMessageText(const TPlayerMessage& message);

}  // namespace kantiro
