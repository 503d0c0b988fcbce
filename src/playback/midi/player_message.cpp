/*
 * Turns a message posted by the dispatcher into the text the owner shows, translated under the
 * "PlayerMessage" context.
 */
#include "midi/player_message.h"

#include <QCoreApplication>

namespace kantiro {

QString PlayerMessageText(const TPlayerMessage& message)
{
    switch (message.Kind) {
    case TPlayerMessage::SongEnded:
        // A song that ended by itself needs no text, so an empty result tells the caller there is
        // nothing to show.
        return {};
    case TPlayerMessage::EventDropped:
        // The status byte is shown in upper-case hex and the track counted from 1: status 0x90 in
        // track 0 at 1200 ms reads "Status 90h in Spur 1 bei 1200 ms".
        return QCoreApplication::translate("PlayerMessage",
                                           "Ein Midi-Ereignis (Status %1h) in Spur %2 bei %3 ms ließ sich nicht senden und "
                                           "wurde übersprungen.")
            .arg(QString::number(message.Status, 16).toUpper())
            .arg(message.Track + 1)
            .arg(message.TimePosition);
    case TPlayerMessage::SynthRenderFailed:
        //: "Software-Synthesizer" is the name of the output and stays as it is
        return QCoreApplication::translate("PlayerMessage", "\"Software-Synthesizer\" Renderfehler bei %1 ms.")
            .arg(message.TimePosition);
    case TPlayerMessage::SynthQueueFull:
        return QCoreApplication::translate("PlayerMessage",
                                           "\"Software-Synthesizer\" PutData: der Audiopuffer ist voll (bei %1 ms), das "
                                           "Audiogerät nimmt keine Daten ab.")
            .arg(message.TimePosition);
    }
    // Reached only for a Kind outside the four listed values.
    return {};
}

}  // namespace kantiro
