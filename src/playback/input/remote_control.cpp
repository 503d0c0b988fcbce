/*
 * Connects the MIDI input to its consumers. Drain reads stamped bytes in bounded batches, rebuilds
 * messages with the stream parser and routes each one through Handle: system messages go to the
 * external follower, channel messages to the learn step or to the pedal matcher and event queue.
 * UsePort and Poll keep the wanted port open across its disappearance and reset the parser and
 * matcher before each open. Status texts from every path pass through Say, which bounds and
 * de-duplicates them until TakeStatus hands them over.
 */
#include "input/remote_control.h"

#include "remote/remote_learn.h"

#include <QCoreApplication>

namespace kantiro {

namespace {
constexpr qsizetype kMaxStatus = 8;  // status messages waiting; a flood must not pile them up
}

TRemoteControl::TRemoteControl(const IClock& clock) : clock_(clock), input_(clock)
{
}

TRemoteControl::TRemoteControl(const IClock& clock, TMidiSystemStart start) : clock_(clock), input_(clock, start)
{
}

TRemoteControl::TRemoteControl(const IClock& clock, const TRtMidiInFactory& factory) : clock_(clock), input_(clock, factory)
{
}

void TRemoteControl::Say(const QString& text)
{
    // A text is dropped when eight are already waiting or when it equals the last one queued, so
    // repeated reports do not fill the list; the same text is accepted again once a different one
    // came in between.
    if (status_.size() < kMaxStatus && (status_.isEmpty() || status_.last() != text))
        status_ << text;
}

bool TRemoteControl::UsePort(const QString& name)
{
    wanted_ = name;
    // A new choice starts with no pending "missing" report, so Poll's "back again" message refers
    // only to this name.
    reportedMissing_ = false;
    if (name.isEmpty()) {
        input_.Close();
        return true;
    }
    // Choosing the port that is already open keeps the connection and the parser's state as they
    // are.
    if (input_.IsOpen() && input_.OpenName() == name)
        return true;
    // Reset before opening, so that bytes of a half message from an earlier stream are not joined
    // to the first bytes of the new one, and the matcher starts afresh.
    parser_.Reset();
    matcher_.Reset();
    if (input_.Open(name))
        return true;
    Say(QCoreApplication::translate("RemoteControl", "Den Midi-Eingang \"%1\" gibt es nicht; sobald er da ist, wird er geöffnet.")
            .arg(name));
    reportedMissing_ = true;
    return false;
}

void TRemoteControl::Poll()
{
    // Overflow counts are reported before the check for a wanted port, so a loss is still told
    // after the port was given up.
    if (const uint32_t lost = input_.TakeLost())
        Say(QCoreApplication::translate("RemoteControl", "Vom Midi-Eingang kam zu viel auf einmal: %1 Meldungen gingen verloren.")
                .arg(lost));
    if (wanted_.isEmpty())
        return;
    const bool present = input_.PortNames().contains(wanted_);
    // A port that vanished while open is closed and marked as reported, so the later reopen says
    // that it is back.
    if (input_.IsOpen() && !present) {
        input_.Close();
        Say(QCoreApplication::translate(
                "RemoteControl", "Der Midi-Eingang \"%1\" ist nicht mehr da; sobald er wiederkommt, wird er wieder geöffnet.")
                .arg(wanted_));
        reportedMissing_ = true;
    } else if (!input_.IsOpen() && present) {
        parser_.Reset();
        matcher_.Reset();
        // A failed open leaves reportedMissing_ as it was and is tried again at the next Poll
        // while the name stays listed.
        if (input_.Open(wanted_)) {
            if (reportedMissing_)
                Say(QCoreApplication::translate("RemoteControl", "Der Midi-Eingang \"%1\" ist wieder da.").arg(wanted_));
            reportedMissing_ = false;
        }
    }
}

void TRemoteControl::Drain()
{
    // Reads at most kMaxPerDrain messages per call, in batches of up to 64. Example: with 2100
    // waiting, 32 full batches give 2048 and the remaining 52 wait for the next Drain.
    TStampedMidi items[64];
    size_t total = 0;
    while (total < kMaxPerDrain) {
        const size_t count = input_.Read(items, std::min(std::size(items), kMaxPerDrain - total));
        if (count == 0)
            break;
        total += count;
        for (size_t i = 0; i < count; ++i) {
            const TStampedMidi& item = items[i];
            TMidiMessage message;
            // Bytes go to the parser one at a time with the item's time stamp; one item may
            // complete zero or more messages.
            for (size_t b = 0; b < item.Length; ++b)
                if (parser_.Put(item.Bytes[b], item.TimeUs, message))
                    Handle(message);
            // An item marked Cut makes the parser abandon any system-exclusive message in
            // progress, so the next item does not continue it.
            if (item.Cut)
                parser_.AbortSysEx();
        }
    }
    // Checked once per Drain, after all input and with the current time, so a silent source is
    // noticed even when nothing arrived; its texts join the status list.
    follower_.Check(clock_.NowUs(), followStatus_);
    for (const QString& text : followStatus_)
        Say(text);
    followStatus_.clear();
}

void TRemoteControl::Handle(const TMidiMessage& message)
{
    // Status 0xF0 and above belongs to the follower and never reaches the pedals or learning.
    if (message.Status >= 0xF0) {
        follower_.Put(message, followStatus_);
        return;
    }
    // The matcher sees every channel message, also while learning, so its state keeps up with
    // presses and releases.
    matched_.clear();
    if (settings_)
        matcher_.Match(message, *settings_, matched_);
    if (learning_) {
        // The pedal being learnt acts on nothing; the matcher still sees it, so that its
        // release afterwards is known as one.
        if (const std::optional<TRemoteMessage> learnt = LearnRemoteMessage(message)) {
            learnt_ = learnt;
            learning_ = false;
        }
        return;
    }
    for (const TRemoteEvent& event : matched_)
        events_.Add(event);
}

std::vector<TRemoteEvent> TRemoteControl::TakeEvents()
{
    return events_.Take(clock_.NowUs());
}

QStringList TRemoteControl::TakeStatus()
{
    QStringList taken;
    // Swapping leaves status_ empty, so Say accepts eight texts again.
    taken.swap(status_);
    return taken;
}

void TRemoteControl::StartLearning()
{
    learning_ = true;
    // A learnt message from an earlier session that was never taken is discarded.
    learnt_.reset();
}

std::optional<TRemoteMessage> TRemoteControl::TakeLearnt()
{
    std::optional<TRemoteMessage> taken;
    taken.swap(learnt_);
    return taken;
}

}  // namespace kantiro
