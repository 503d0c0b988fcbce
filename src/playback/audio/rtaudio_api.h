#pragma once

#include "audio/audio_devices.h"

#include <RtAudio.h>

namespace kantiro {

// RtAudio's name of an audio system (only for the files that talk to RtAudio).
inline RtAudio::Api RtApi(TAudioApi api)
{
    switch (api) {
    case TAudioApi::Pulse:
        return RtAudio::LINUX_PULSE;
    case TAudioApi::Jack:
        return RtAudio::UNIX_JACK;
    case TAudioApi::Alsa:
        return RtAudio::LINUX_ALSA;
    }
    return RtAudio::UNSPECIFIED;
}

}  // namespace kantiro
