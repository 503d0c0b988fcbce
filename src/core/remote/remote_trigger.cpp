/*
 * Turns each parsed MIDI message into remote events by comparing it with every action's learnt
 * message; one message can trigger several actions. The matcher keeps state per channel between
 * calls: the last value of each controller and the last Bank Select bytes. So messages must come
 * in arrival order, and Reset is needed when the input is opened again.
 */
#include "remote/remote_trigger.h"

#include <algorithm>

namespace kantiro {

namespace {

constexpr uint8_t kBankSelectMsb = 0;
constexpr uint8_t kBankSelectLsb = 32;

bool Learnt(const TRemoteMessage& binding, TRemoteMessage::TKind kind, uint8_t channel, uint8_t number)
{
    return binding.Kind == kind && binding.Channel == channel && binding.Number == number;
}

}  // namespace

void TRemoteMatcher::Match(const TMidiMessage& message, const TSettings& settings, std::vector<TRemoteEvent>& events)
{
    if (message.Status >= 0xF0 || message.Status < 0x80)
        return;
    const uint8_t channel = message.Channel();
    const auto add = [&](TRemoteEvent::TKind kind, TRemoteAction action, bool hasRelease) {
        events.push_back({kind, action, 0, hasRelease, message.TimeUs});
    };
    if (message.IsNoteOn() || message.IsNoteOff()) {
        const bool on = message.IsNoteOn();
        for (TRemoteAction action : kRemoteActions)
            if (Learnt(RemoteMidiOf(settings, action), TRemoteMessage::Note, channel, message.Data1))
                add(on ? TRemoteEvent::Press : TRemoteEvent::Release, action, true);
        return;
    }
    if (message.Kind() == 0xB0) {
        const uint8_t number = message.Data1 & 0x7F;
        // Edges are judged against the previous value. A pedal sending 127, 127, 0 gives a Press
        // at the first 127, nothing at the repeat, and a Release at 0.
        const uint8_t before = controllers_[channel][number];
        const uint8_t value = message.Data2;
        // The value is stored for every controller, bound or not, so the first message of a bound
        // controller is judged against 0.
        controllers_[channel][number] = value;
        for (TRemoteAction action : kRemoteActions) {
            const TRemoteMessage& binding = RemoteMidiOf(settings, action);
            if (!Learnt(binding, TRemoteMessage::Controller, channel, number))
                continue;
            if (binding.EveryValue)
                add(TRemoteEvent::Press, action, false);
            else if (before < 64 && value >= 64)
                add(TRemoteEvent::Press, action, true);
            else if (before >= 64 && value < 64)
                add(TRemoteEvent::Release, action, true);
        }
        // Bank Select is recorded even when an action has learnt that controller.
        if (number == kBankSelectMsb)
            bankMsb_[channel] = value;
        else if (number == kBankSelectLsb)
            bankLsb_[channel] = value;
        return;
    }
    if (message.Kind() == 0xC0) {
        bool learnt = false;
        for (TRemoteAction action : kRemoteActions) {
            if (Learnt(RemoteMidiOf(settings, action), TRemoteMessage::Program, channel, message.Data1)) {
                add(TRemoteEvent::Press, action, false);
                learnt = true;
            }
        }
        const uint8_t wanted = settings.RemoteProgramChannel;
        // RemoteProgramChannel 0 (off) makes onChannel false, so no entry is chosen. A setting of
        // 5 matches only channel index 4.
        const bool onChannel = wanted == kProgramChannelAny || (wanted >= 1 && wanted <= 16 && wanted - 1 == channel);
        // A program an action has learnt does not also choose an entry.
        if (learnt || !onChannel)
            return;
        // A bank byte never received counts as 0. With MSB 0, LSB 1 and program 4, the bank is 1
        // and the entry is 1*128 + 4 + 1 = 133.
        const int bank = std::max<int>(bankMsb_[channel], 0) * 128 + std::max<int>(bankLsb_[channel], 0);
        TRemoteEvent entry{TRemoteEvent::SelectEntry, TRemoteAction::PlayStop, bank * 128 + message.Data1 + 1, false,
                           message.TimeUs};
        events.push_back(entry);
    }
}

}  // namespace kantiro
