/*
 * Reaches the remote bindings of TSettings by action, and fills the built-in chord-line and info
 * texts a new TSettings starts with. The member-pointer tables map an action's enum value to its
 * field by index, so both tables must list their fields in the enum's order.
 */
#include "settings/settings.h"

namespace kantiro {

namespace {
// count ends as the number of entries written. The list must have room for all of them, because
// they are written by index.
void FillList(TInfoTextArray& list, int32_t& count, std::initializer_list<const char*> entries)
{
    count = 0;
    for (const char* entry : entries)
        list[static_cast<size_t>(count++)] = QString::fromUtf8(entry);
}
}  // namespace

namespace {
// Indexed by static_cast<size_t>(action): entry 0 is PlayStop and entry 11 is TransposeReset, as
// in the enum.
constexpr std::array<TRemoteMessage TSettings::*, kRemoteActionCount> kRemoteMidi{
    &TSettings::RemoteMidiPlayStop, &TSettings::RemoteMidiStop,      &TSettings::RemoteMidiRewind,
    &TSettings::RemoteMidiForward,  &TSettings::RemoteMidiRecord,    &TSettings::RemoteMidiSetLine,
    &TSettings::RemoteMidiNextTitle, &TSettings::RemoteMidiPreviousTitle, &TSettings::RemoteMidiStageView,
    &TSettings::RemoteMidiTransposeUp, &TSettings::RemoteMidiTransposeDown, &TSettings::RemoteMidiTransposeReset,
};
constexpr std::array<int32_t TSettings::*, kRemoteActionCount> kRemoteKey{
    &TSettings::RemoteKeyPlayStop, &TSettings::RemoteKeyStop,      &TSettings::RemoteKeyRewind,
    &TSettings::RemoteKeyForward,  &TSettings::RemoteKeyRecord,    &TSettings::RemoteKeySetLine,
    &TSettings::RemoteKeyNextTitle, &TSettings::RemoteKeyPreviousTitle, &TSettings::RemoteKeyStageView,
    &TSettings::RemoteKeyTransposeUp, &TSettings::RemoteKeyTransposeDown, &TSettings::RemoteKeyTransposeReset,
};
}  // namespace

// Returns a reference into settings, so writing through it changes the stored binding.
TRemoteMessage& RemoteMidiOf(TSettings& settings, TRemoteAction action)
{
    return settings.*kRemoteMidi[static_cast<size_t>(action)];
}

const TRemoteMessage& RemoteMidiOf(const TSettings& settings, TRemoteAction action)
{
    return settings.*kRemoteMidi[static_cast<size_t>(action)];
}

int32_t& RemoteKeyOf(TSettings& settings, TRemoteAction action)
{
    return settings.*kRemoteKey[static_cast<size_t>(action)];
}

// The const form returns the key by value.
int32_t RemoteKeyOf(const TSettings& settings, TRemoteAction action)
{
    return settings.*kRemoteKey[static_cast<size_t>(action)];
}

void FillBuiltInChordLineTexts(TSettings& settings)
{
    FillList(settings.ChordLineTextArray, settings.ChordLineTextArrayElm,
             {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"});
}

void FillBuiltInInfoTexts(TSettings& settings)
{
    FillList(settings.InfoTextArray, settings.InfoTextArrayElm,
             {"Bridge:", "Intro:", "Refrain:", "Solo:", "Strophe:"});
}

// A new TSettings starts with five built-in entries in each of the two lists.
TSettings::TSettings()
{
    FillBuiltInChordLineTexts(*this);
    FillBuiltInInfoTexts(*this);
}

}  // namespace kantiro
