/*
 * Turns an audio player message into translated text for the user, filling in the song time in
 * milliseconds or, for the missing stretcher, the device rate.
 */
#include "audio/audio_player_message.h"

#include <QCoreApplication>

namespace kantiro {

QString AudioPlayerMessageText(const TAudioPlayerMessage& message)
{
    const QString at = QString::number(message.TimePosition);
    switch (message.Kind) {
    case TAudioPlayerMessage::SongEnded:
        // The song's end is reported to the owner through the message itself and needs no text.
        return {};
    case TAudioPlayerMessage::DamagedAudio:
        return QCoreApplication::translate("AudioPlayerMessage",
                                           "Die Audiodatei ist bei %1 ms beschädigt; die beschädigte Stelle wurde als Stille "
                                           "gespielt.")
            .arg(at);
    case TAudioPlayerMessage::Underrun:
        return QCoreApplication::translate("AudioPlayerMessage",
                                           "Die Wiedergabe setzte bei %1 ms kurz aus: der Rechner kam mit dem Lesen und "
                                           "Umrechnen der Audiodatei nicht nach.")
            .arg(at);
    case TAudioPlayerMessage::NoStretcher:
        return QCoreApplication::translate("AudioPlayerMessage",
                                           "Tonart und Tempo lassen sich bei einer Abtastrate von %1 Hz nicht ändern.")
            .arg(message.Rate);
    }
    // Reached only for a kind value outside the enum; it yields no text.
    return {};
}

}  // namespace kantiro
