#include "remote/remote_learn.h"

namespace kantiro {

QString RemoteActionCaption(TRemoteAction action)
{
    switch (action) {
    case TRemoteAction::PlayStop: return QStringLiteral("Play/Stop");
    case TRemoteAction::Stop: return QStringLiteral("Stop");
    case TRemoteAction::Rewind: return QStringLiteral("Zurückspulen");
    case TRemoteAction::Forward: return QStringLiteral("Vorspulen");
    case TRemoteAction::Record: return QStringLiteral("Aufnahme");
    case TRemoteAction::SetLine: return QStringLiteral("Zeile setzen");
    case TRemoteAction::NextTitle: return QStringLiteral("Nächster Titel");
    case TRemoteAction::PreviousTitle: return QStringLiteral("Vorheriger Titel");
    case TRemoteAction::StageView: return QStringLiteral("Bühnenansicht");
    case TRemoteAction::TransposeUp: return QStringLiteral("Tonart höher");
    case TRemoteAction::TransposeDown: return QStringLiteral("Tonart tiefer");
    case TRemoteAction::TransposeReset: return QStringLiteral("Originaltonart");
    }
    return {};
}

QString RemoteMessageCaption(const TRemoteMessage& message)
{
    const int channel = message.Channel + 1;
    switch (message.Kind) {
    case TRemoteMessage::None:
        return {};
    case TRemoteMessage::Note:
        return QStringLiteral("Kanal %1, Note %2").arg(channel).arg(message.Number);
    case TRemoteMessage::Controller:
        return QStringLiteral("Kanal %1, Controller %2").arg(channel).arg(message.Number);
    case TRemoteMessage::Program:
        return QStringLiteral("Kanal %1, Programm %2").arg(channel).arg(message.Number + 1);
    }
    return {};
}

std::optional<TRemoteMessage> LearnRemoteMessage(const TMidiMessage& message)
{
    if (message.Status < 0x80 || message.Status >= 0xF0)
        return std::nullopt;
    TRemoteMessage learnt;
    learnt.Channel = message.Channel();
    learnt.Number = message.Data1 & 0x7F;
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
