/*
 * Turns whichever external source last told a position into song milliseconds. Put sends
 * clock-family bytes (F8, FA, FB, FC, F2) to the beat clock follower and quarter frames or
 * system-exclusive messages to the time-code follower, records that follower as the source, and
 * turns its events into status lines. Check asks both followers about missing messages. PositionAt
 * reads the recorded source at a given time and clamps it into the song; it needs a song set with
 * SetSong and a loaded MIDI file.
 */
#include "input/external_follower.h"

#include "song/song.h"
#include "song/time/tempo_map.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace kantiro {

int32_t TExternalFollower::SongMsOfClocks(double clocks) const
{
    // One clock is a 24th of a quarter note, so it spans TimeBase / 24 ticks: at TimeBase 96, 30.5
    // clocks give 122 ticks.
    const double ticks = clocks * song_->TimeBase / 24;
    const double whole = std::floor(ticks);
    // TimeOfPosition is whole ticks; a song of 96 ticks a quarter has 5 ms ticks at 120 bpm,
    // too coarse for a display between clocks: interpolate within the tick.
    const auto tick = static_cast<int32_t>(std::min(whole, 2e9));
    const double from = TimeOfPosition(*song_, tick);
    const double to = TimeOfPosition(*song_, tick + 1);
    // Linear within the tick: 122.5 ticks lands halfway between the times of ticks 122 and 123.
    return static_cast<int32_t>(std::lround(from + (to - from) * (ticks - whole)));
}

void TExternalFollower::Report(TFollowEvent event, TFollowedPosition::TSource source, std::vector<QString>& status)
{
    const bool clock = source == TFollowedPosition::Clock;
    switch (event) {
    case TFollowEvent::Lost:
        status.push_back(
            clock ? QCoreApplication::translate("ExternalFollower",
                                                "Vom externen Player kommt kein Takt (Midi-Clock) mehr: die Position hält an.")
                  : QCoreApplication::translate("ExternalFollower",
                                                "Vom externen Player kommt kein Timecode (MTC) mehr: die Position hält an."));
        break;
    case TFollowEvent::RateAbsurd:
        status.push_back(
            QCoreApplication::translate("ExternalFollower",
                                        "Die Midi-Clock des externen Players läuft mit %1 BPM; unter 20 und über 400 BPM "
                                        "wird sie nicht beachtet.")
                .arg(std::lround(clock_.Bpm())));
        break;
    default:
        break;
    }
}

void TExternalFollower::Put(const TMidiMessage& message, std::vector<QString>& status)
{
    const uint8_t kind = message.Status;
    if (kind == 0xF8 || kind == 0xFA || kind == 0xFB || kind == 0xFC || kind == 0xF2) {
        // Without clock acceptance these messages never reach the clock follower, so they can
        // neither move nor claim the position.
        if (!acceptClock_)
            return;
        const TFollowEvent event = clock_.Put(message);
        // A bare clock claims the source only while the clock follower is running; Start,
        // Continue, Stop and Song Position Pointer always claim it.
        if (kind != 0xF8 || clock_.Running())
            source_ = TFollowedPosition::Clock;
        Report(event, TFollowedPosition::Clock, status);
    } else if (kind == 0xF1 || kind == 0xF0) {
        const TFollowEvent event = timeCode_.Put(message);
        // Time code claims the source on any event it reports, or on any message while it is
        // running.
        if (event != TFollowEvent::None || timeCode_.Running())
            source_ = TFollowedPosition::TimeCode;
        Report(event, TFollowedPosition::TimeCode, status);
    } else {
        return;
    }
    if (kind == 0xF2 && song_ && song_->MidiFileLoaded) {
        // A position beyond the end is held at the end; say so once until the next good one.
        const bool beyond = SongMsOfClocks(clock_.ClocksAt(message.TimeUs)) > song_->SongLength;
        if (beyond && !beyondEndReported_)
            status.push_back(QCoreApplication::translate(
                "ExternalFollower", "Der externe Player steht hinter dem Ende des Liedes; die Anzeige bleibt am Ende."));
        // Cleared by a position inside the song, so the next position beyond the end is reported
        // again.
        beyondEndReported_ = beyond;
    }
}

void TExternalFollower::Check(int64_t nowUs, std::vector<QString>& status)
{
    Report(clock_.Check(nowUs), TFollowedPosition::Clock, status);
    Report(timeCode_.Check(nowUs), TFollowedPosition::TimeCode, status);
}

TFollowedPosition TExternalFollower::PositionAt(int64_t nowUs) const
{
    TFollowedPosition position;
    position.Source = source_;
    // Without a song, a loaded file or a source, the result has its Source set but Ms stays 0 and
    // Running false.
    if (!song_ || !song_->MidiFileLoaded || source_ == TFollowedPosition::None)
        return position;
    double ms = 0;
    if (source_ == TFollowedPosition::Clock) {
        ms = SongMsOfClocks(clock_.ClocksAt(nowUs));
        position.Running = clock_.Running();
    } else {
        ms = timeCode_.MsAt(nowUs);
        position.Running = timeCode_.Running();
    }
    // Rounded, then held between 0 and the song's length.
    position.Ms = static_cast<int32_t>(std::clamp(std::lround(ms), 0L, static_cast<long>(song_->SongLength)));
    return position;
}

}  // namespace kantiro
