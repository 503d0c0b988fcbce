#pragma once

#include "clock.h"
#include "input/external_follower.h"
#include "input/midi_input.h"

#include "remote/midi_stream_parser.h"
#include "remote/remote_event_queue.h"
#include "remote/remote_trigger.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kantiro {

struct TSettings;
struct TSong;

// The owner's side of the MIDI input, for the window and the tool alike: it reads what arrived,
// parses it, and hands system messages to the follower of an external player, channel messages
// to MIDI learn (while learning) or else to the actions of the foot controller.
//
// The owner calls UsePort with the stored port name, Drain from a timer of a few milliseconds
// (what arrived takes effect at the next Drain), Poll at most once a second (a vanished port is
// closed and opened again when it returns; never on RtMidi's thread), and then takes the
// events, the status messages (German) and the followed position.
// Thread safety: the owner's thread only (the input's callback is RtMidi's, see TMidiInput).
class TRemoteControl {
public:
    static constexpr size_t kMaxPerDrain = 2048;  // messages one Drain reads; the rest waits

    explicit TRemoteControl(const IClock& clock);
    // The input's MIDI system starts when Input().StartSystem() is called (or at first use).
    TRemoteControl(const IClock& clock, TMidiSystemStart start);
    TRemoteControl(const IClock& clock, const TRtMidiInFactory& factory);

    TMidiInput& Input() { return input_; }
    // The learnt messages to match (the window's settings record; may be null: no actions).
    void SetSettings(const TSettings* settings) { settings_ = settings; }
    // The song the followed position is in (may be null).
    void SetSong(const TSong* song) { follower_.SetSong(song); }
    // Only MIDI Time Code is followed when false.
    void SetAcceptClock(bool accept) { follower_.SetAcceptClock(accept); }

    // Opens the source named `name` and keeps it as the one wanted; empty closes the input.
    // Returns false when it is not there now (Poll opens it once it appears; a status says so).
    bool UsePort(const QString& name);
    QString WantedPort() const { return wanted_; }
    // Closes a source that vanished and opens the wanted one again when it is back.
    void Poll();

    void Drain();
    // What the pedals asked for since the last call, bounded (TRemoteEventQueue).
    std::vector<TRemoteEvent> TakeEvents();
    QStringList TakeStatus();

    // MIDI learn: the next Note On, Control Change or Program Change is taken (and triggers no action).
    void StartLearning();
    void CancelLearning() { learning_ = false; }
    bool Learning() const { return learning_; }
    std::optional<TRemoteMessage> TakeLearnt();

    // Where the external player is now (the input's clock).
    TFollowedPosition FollowedPosition() const { return follower_.PositionAt(clock_.NowUs()); }
    const TExternalFollower& Follower() const { return follower_; }

private:
    void Handle(const TMidiMessage& message);
    void Say(const QString& text);

    const IClock& clock_;
    TMidiInput input_;
    const TSettings* settings_ = nullptr;
    QString wanted_;
    bool reportedMissing_ = false;
    TMidiStreamParser parser_;
    TRemoteMatcher matcher_;
    TRemoteEventQueue events_;
    std::vector<TRemoteEvent> matched_;
    std::vector<QString> followStatus_;
    TExternalFollower follower_;
    QStringList status_;
    bool learning_ = false;
    std::optional<TRemoteMessage> learnt_;
};

}  // namespace kantiro
