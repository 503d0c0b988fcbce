#pragma once

#include "remote/midi_stream_parser.h"
#include "settings/remote_binding.h"

#include <QString>

#include <optional>

namespace kantiro {

// The German name of an action as the options page lists it ("Play/Stop", "Zeile setzen" ...).
QString RemoteActionCaption(TRemoteAction action);

// A learnt message as the options page shows it, with numbers as a pedal shows them:
// "Kanal 1, Controller 64", "Kanal 10, Note 36", "Kanal 1, Programm 5"; empty for none.
QString RemoteMessageCaption(const TRemoteMessage& message);

// MIDI learn: the message to bind when `message` comes in while learning. A Note On, a Control
// Change or a Program Change is taken; everything else (Note Off, clocks, system-exclusive
// messages) is not, nor Bank Select, which a pedal sends before its Program Change.
std::optional<TRemoteMessage> LearnRemoteMessage(const TMidiMessage& message);

}  // namespace kantiro
