#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// A message from the audio song player's threads to its owner, built without allocating; the
// owner turns it into text on its own thread (AudioPlayerMessageText).
struct TAudioPlayerMessage {
    enum TKind : uint8_t {
        SongEnded,      // the song played to its end and the player stopped
        DamagedAudio,   // frames of a damaged stretch of the file were played as silence
        Underrun,       // the device got no frames for a moment: a gap was played
        NoStretcher,    // key and tempo cannot change at the device's rate
    };
    TKind Kind = SongEnded;
    int32_t TimePosition = 0;  // song time in ms
    int64_t Frames = 0;        // damaged or missing frames
    uint32_t Rate = 0;         // the device's rate (NoStretcher)
};

// The text to show for a message, in the program's language; empty for messages that need no text.
QString AudioPlayerMessageText(const TAudioPlayerMessage& message);

}  // namespace kantiro
