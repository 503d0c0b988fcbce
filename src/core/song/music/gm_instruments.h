#pragma once

#include <QString>

namespace kantiro {

// The General MIDI name of a program number (0-127), e.g. 0 "Acoustic Grand Piano".
QString GeneralMidiInstrument(int program);

}  // namespace kantiro
