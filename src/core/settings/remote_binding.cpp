/*
 * Converts learnt MIDI messages to and from the text stored in the settings, and names the remote
 * control's settings values. ParseRemoteMessage reads back the forms RemoteMessageText writes.
 * Channels and programs are written counted from 1, notes and controllers from 0, and a ":jeder"
 * suffix carries EveryValue for controllers only. RemoteValueNames builds its names from
 * RemoteActionValueName.
 */
#include "settings/remote_binding.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

// A whole number in [lowest, highest] written without sign or blanks, else -1.
int Number(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is not a number, or is out of range, gives -1. A leading '+' is refused even
    // though toInt takes it. A minus sign fails every range used here. For example, "+5" and
    // channel "17" both give -1.
    return ok && !text.startsWith(u'+') && value >= lowest && value <= highest ? value : -1;
}

}  // namespace

QString RemoteMessageText(const TRemoteMessage& message)
{
    const int channel = message.Channel + 1;
    switch (message.Kind) {
    case TRemoteMessage::None:
        return {};
    case TRemoteMessage::Note:
        return QStringLiteral("Note:%1:%2").arg(channel).arg(message.Number);
    case TRemoteMessage::Controller:
        // Channel 0, controller 64 with EveryValue is written "CC:1:64:jeder".
        return QStringLiteral("CC:%1:%2%3").arg(channel).arg(message.Number).arg(message.EveryValue ? QStringLiteral(":jeder") : QString());
    case TRemoteMessage::Program:
        // A stored program 4 is written "PC:1:5".
        return QStringLiteral("PC:%1:%2").arg(channel).arg(message.Number + 1);
    }
    return {};
}

std::optional<TRemoteMessage> ParseRemoteMessage(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Blank text means no binding, so it gives a None message rather than a failure.
    if (trimmed.isEmpty())
        return TRemoteMessage{};
    const QStringList parts = trimmed.split(u':');
    // Each part is trimmed after the split, so "CC : 1 : 64" parses. Fewer than three parts, or
    // more than four, fail.
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    TRemoteMessage message;
    const QString kind = parts[0].trimmed();
    // The kind is matched without regard to case, so "note:10:36" is accepted.
    if (kind.compare(QLatin1String("Note"), Qt::CaseInsensitive) == 0)
        message.Kind = TRemoteMessage::Note;
    else if (kind.compare(QLatin1String("CC"), Qt::CaseInsensitive) == 0)
        message.Kind = TRemoteMessage::Controller;
    else if (kind.compare(QLatin1String("PC"), Qt::CaseInsensitive) == 0)
        message.Kind = TRemoteMessage::Program;
    else
        return std::nullopt;
    const int channel = Number(parts[1].trimmed(), 1, 16);
    const bool program = message.Kind == TRemoteMessage::Program;
    // Programs take 1-128, notes and controllers 0-127. So "PC:1:0" and "Note:1:128" are refused.
    const int number = Number(parts[2].trimmed(), program ? 1 : 0, program ? 128 : 127);
    if (channel < 0 || number < 0)
        return std::nullopt;
    message.Channel = static_cast<uint8_t>(channel - 1);
    // "PC:2:5" gives Channel 1 and Number 4.
    message.Number = static_cast<uint8_t>(program ? number - 1 : number);
    // A fourth part is accepted only as "jeder" on a CC. "Note:1:36:jeder" is refused rather than
    // read without the suffix.
    if (parts.size() == 4) {
        if (message.Kind != TRemoteMessage::Controller ||
            parts[3].trimmed().compare(QLatin1String("jeder"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        message.EveryValue = true;
    }
    return message;
}

// The forms in this sentence match those ParseRemoteMessage accepts.
QString RemoteMessageForms()
{
    //: the forms a setting's value may take: keep Note, CC, PC and "jeder" as they are, only the words in capitals and the rest are translated
    return QCoreApplication::translate("RemoteBinding",
                                       "leer, Note:KANAL:NOTE, CC:KANAL:CONTROLLER, CC:KANAL:CONTROLLER:jeder oder "
                                       "PC:KANAL:PROGRAMM (Kanal 1-16, Note und Controller 0-127, Programm 1-128)");
}

// Each name forms the value names "RemoteMidi<name>" and "RemoteKey<name>" built by
// RemoteValueNames.
QString RemoteActionValueName(TRemoteAction action)
{
    switch (action) {
    case TRemoteAction::PlayStop: return QStringLiteral("PlayStop");
    case TRemoteAction::Stop: return QStringLiteral("Stop");
    case TRemoteAction::Rewind: return QStringLiteral("Rewind");
    case TRemoteAction::Forward: return QStringLiteral("Forward");
    case TRemoteAction::Record: return QStringLiteral("Record");
    case TRemoteAction::SetLine: return QStringLiteral("SetLine");
    case TRemoteAction::NextTitle: return QStringLiteral("NextTitle");
    case TRemoteAction::PreviousTitle: return QStringLiteral("PreviousTitle");
    case TRemoteAction::StageView: return QStringLiteral("StageView");
    case TRemoteAction::TransposeUp: return QStringLiteral("TransposeUp");
    case TRemoteAction::TransposeDown: return QStringLiteral("TransposeDown");
    case TRemoteAction::TransposeReset: return QStringLiteral("TransposeReset");
    }
    // Reached only for a value outside the enumerators listed.
    return {};
}

QStringList RemoteValueNames()
{
    // Gives 3 + 2 * 12 = 27 names: the three general values, then the MIDI and key value of each
    // action, in kRemoteActions order.
    QStringList names{QStringLiteral("RemoteInputPort"), QStringLiteral("RemoteProgramChannel"),
                      QStringLiteral("FollowExternalPlayer")};
    for (TRemoteAction action : kRemoteActions)
        names << QStringLiteral("RemoteMidi") + RemoteActionValueName(action) << QStringLiteral("RemoteKey") + RemoteActionValueName(action);
    return names;
}

}  // namespace kantiro
