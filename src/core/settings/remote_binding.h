#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kantiro {

// What a foot controller or a learnt computer key can do, in the order the options page lists it.
enum class TRemoteAction : uint8_t {
    PlayStop,       // Play when stopped, Stop when playing
    Stop,
    Rewind,
    Forward,
    Record,         // start a timing capture
    SetLine,        // the capture's Space: the next line starts now
    NextTitle,
    PreviousTitle,
    StageView,
    TransposeUp,     // the evening's key a semitone higher
    TransposeDown,   // a semitone lower
    TransposeReset,  // the song's own key again
};
inline constexpr int kRemoteActionCount = 12;

inline constexpr std::array<TRemoteAction, kRemoteActionCount> kRemoteActions{
    TRemoteAction::PlayStop,  TRemoteAction::Stop,      TRemoteAction::Rewind,
    TRemoteAction::Forward,   TRemoteAction::Record,    TRemoteAction::SetLine,
    TRemoteAction::NextTitle, TRemoteAction::PreviousTitle, TRemoteAction::StageView,
    TRemoteAction::TransposeUp, TRemoteAction::TransposeDown, TRemoteAction::TransposeReset,
};

// The MIDI message that triggers an action: a note, a controller or a program on one channel.
struct TRemoteMessage {
    enum TKind : uint8_t { None, Note, Controller, Program };
    TKind Kind = None;
    uint8_t Channel = 0;      // 0-15
    uint8_t Number = 0;       // the note, controller or program, 0-127
    bool EveryValue = false;  // a controller: every value triggers, not only rising to 64

    bool operator==(const TRemoteMessage&) const = default;
};

// The stored text of a message: "Note:10:36", "CC:1:64", "CC:1:64:jeder", "PC:1:5" (channels
// 1-16 and programs 1-128 as a pedal shows them), empty for none.
QString RemoteMessageText(const TRemoteMessage& message);
// The message of a stored text; nullopt when the text is none of those forms.
std::optional<TRemoteMessage> ParseRemoteMessage(const QString& text);
// The forms ParseRemoteMessage takes, for the message that refuses a value.
QString RemoteMessageForms();

// The part of the value names of an action ("PlayStop" in "RemoteMidiPlayStop" and "RemoteKeyPlayStop").
QString RemoteActionValueName(TRemoteAction action);

// Every value name of the remote control, for storing what the options page changed.
QStringList RemoteValueNames();

// RemoteProgramChannel: which Program Change messages choose a set-list entry.
inline constexpr uint8_t kProgramChannelOff = 0;   // none
inline constexpr uint8_t kProgramChannelAny = 17;  // every channel; 1-16 name one

}  // namespace kantiro
