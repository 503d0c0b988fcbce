/*
 * Gives the options page its texts for actions and learnt messages, and picks from incoming MIDI
 * the message a learning action binds. The captions go through QCoreApplication::translate under
 * the "RemoteLearn" context, with German source text; the //: lines are notes for translators.
 */
#include "remote/remote_learn.h"

#include <QCoreApplication>

namespace kantiro {

QString RemoteActionCaption(TRemoteAction action)
{
    switch (action) {
    case TRemoteAction::PlayStop: return QCoreApplication::translate("RemoteLearn", "Play/Stop");
    case TRemoteAction::Stop: return QCoreApplication::translate("RemoteLearn", "Stop");
    case TRemoteAction::Rewind: return QCoreApplication::translate("RemoteLearn", "Zurückspulen");
    case TRemoteAction::Forward: return QCoreApplication::translate("RemoteLearn", "Vorspulen");
    //: Aufnahme: timing the lyric lines by tapping → capture
    case TRemoteAction::Record: return QCoreApplication::translate("RemoteLearn", "Aufnahme");
    case TRemoteAction::SetLine: return QCoreApplication::translate("RemoteLearn", "Zeile setzen");
    //: Titel: the songs of the set list → song
    case TRemoteAction::NextTitle: return QCoreApplication::translate("RemoteLearn", "Nächster Titel");
    case TRemoteAction::PreviousTitle: return QCoreApplication::translate("RemoteLearn", "Vorheriger Titel");
    //: Bühnenansicht → stage view
    case TRemoteAction::StageView: return QCoreApplication::translate("RemoteLearn", "Bühnenansicht");
    //: Tonart höher / tiefer → Key up / Key down; Originaltonart → Original key
    case TRemoteAction::TransposeUp: return QCoreApplication::translate("RemoteLearn", "Tonart höher");
    case TRemoteAction::TransposeDown: return QCoreApplication::translate("RemoteLearn", "Tonart tiefer");
    case TRemoteAction::TransposeReset: return QCoreApplication::translate("RemoteLearn", "Originaltonart");
    }
    // Reached only for a value outside the enumerators listed.
    return {};
}

QString RemoteMessageCaption(const TRemoteMessage& message)
{
    // Channels are stored as 0-15 and shown as 1-16, so a stored 9 reads "Kanal 10".
    const int channel = message.Channel + 1;
    switch (message.Kind) {
    case TRemoteMessage::None:
        return {};
    case TRemoteMessage::Note:
        return QCoreApplication::translate("RemoteLearn", "Kanal %1, Note %2").arg(channel).arg(message.Number);
    case TRemoteMessage::Controller:
        return QCoreApplication::translate("RemoteLearn", "Kanal %1, Controller %2").arg(channel).arg(message.Number);
    case TRemoteMessage::Program:
        // Programs are shown counted from 1, as pedals show them: a stored 4 reads "Programm 5".
        // Notes and controllers are shown as stored.
        return QCoreApplication::translate("RemoteLearn", "Kanal %1, Programm %2").arg(channel).arg(message.Number + 1);
    }
    return {};
}

std::optional<TRemoteMessage> LearnRemoteMessage(const TMidiMessage& message)
{
    // Only channel messages, status 0x80-0xEF, can be learnt. A default message with Status 0 is
    // refused, as is every system message.
    if (message.Status < 0x80 || message.Status >= 0xF0)
        return std::nullopt;
    TRemoteMessage learnt;
    learnt.Channel = message.Channel();
    // The mask keeps Number within 0-127, as TRemoteMessage requires.
    learnt.Number = message.Data1 & 0x7F;
    // A Note On with velocity 0 counts as a Note Off, so it falls through to the refusal.
    if (message.IsNoteOn())
        learnt.Kind = TRemoteMessage::Note;
    else if (message.Kind() == 0xB0 && learnt.Number != 0 && learnt.Number != 32)
        learnt.Kind = TRemoteMessage::Controller;
    else if (message.Kind() == 0xC0)
        learnt.Kind = TRemoteMessage::Program;
    else
        return std::nullopt;
    return learnt;
}

}  // namespace kantiro
