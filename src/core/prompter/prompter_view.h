#pragma once

#include "settings/settings.h"
#include "song/song.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kantiro {

// One cursor command as the device receives it.
struct TCursorCommand {
    int32_t Tick = 0;  // tick of the command's first byte
    int Line = 0;
    int Column = 0;          // 99 also stands for any column beyond it
    bool InStream = false;   // woven into the download rather than sent on its own
};

// What a prompter makes of the data bytes in a prompter track.
struct TPrompterView {
    QString Identification;
    int Font = 0;
    int FontHeight = 0;
    bool Inverse = false;
    QStringList Lines;              // as displayed: escaped characters decoded
    std::vector<bool> ChordLine;    // per line: marked as a chord line
    std::vector<TCursorCommand> Cursor;
    int StreamBytes = 0;            // bytes of the download read, header included
    bool Complete = false;          // the download reached its end code
    QString Fault;                  // the first byte that breaks the format; empty when none does
};

// Reads the control changes on the channel and controller number in list order.
TPrompterView ReadPrompterView(const TMyTrack& track, uint8_t channel, uint8_t controller);

// The song's prompter track, read with the channel and controller number of the settings.
TPrompterView ReadPrompterView(const TSong& song, const TSettings& settings);

}  // namespace kantiro
