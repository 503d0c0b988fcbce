/*
 * Links the prompter's events into the prompter track as channel events: the Yamaha markers, the
 * download bytes, then the cursor commands left over. Each routine keeps the event after which the
 * next insert would go. It inserts when the new tick lies below the next event's position, and
 * steps on otherwise. The track's last event is a bound that no insert passes. The cursor commands
 * start from the event InsertZeiloStream returns, so in list order they always follow the
 * download.
 */
#include "prompter/zeilo_insertion.h"

#include "prompter/zeilo_hit_points.h"
#include "prompter/zeilo_wire.h"

namespace kantiro {

namespace {

// Links a new event after previous and returns it.
PtrMidiEvent InsertAfter(TSong& song, TMyTrack& track, PtrMidiEvent previous, uint8_t command, uint8_t data1,
                         uint8_t data2, int64_t tick)
{
    PtrMidiEvent event = NewChannelEvent(song, command, data1, data2, static_cast<int32_t>(tick));
    song.InsertEventAfter(track, previous, event);
    ++track.TrkEventCounter;
    return event;
}

uint8_t ControlChange(const TSettings& settings)
{
    return static_cast<uint8_t>(0xB0 | settings.ZeiloMidiChannel);
}

}  // namespace

void InsertYamahaMarkers(TSong& song, const TSettings& settings)
{
    struct TMarker {
        uint8_t velocity;
        int32_t tick;
    };
    TMyTrack& track = song.PrompterTrack();
    const auto noteOn = static_cast<uint8_t>(0x90 | settings.ZeiloMidiChannel);
    PtrMidiEvent previous = track.TrkFirstEvent;
    // A note-on with velocity 3 at tick 3 comes first, then its release as velocity 0 at tick 6.
    // previous carries over, so the second search resumes behind the first marker.
    for (const TMarker marker : {TMarker{3, 3}, TMarker{0, 6}}) {
        // The <= places a marker behind existing events at the same tick.
        while (previous != track.TrkLastEvent && previous->NextEvent->Position <= marker.tick)
            previous = previous->NextEvent;
        // If the track ends before the tick, this marker and any later one are dropped.
        if (previous == track.TrkLastEvent)
            return;
        previous = InsertAfter(song, track, previous, noteOn, zeilo::kYamahaMarkerKey, marker.velocity, marker.tick);
    }
}

PtrMidiEvent InsertZeiloStream(TSong& song, const TSettings& settings, const std::vector<uint8_t>& bytes)
{
    TMyTrack& track = song.PrompterTrack();
    const uint8_t command = ControlChange(settings);
    const int64_t delta = settings.ZeiloDeltaTicks;
    // The first byte goes at delta: with delta 2, the bytes land at ticks 2, 4, 6 and so on.
    int64_t tick = delta;
    size_t i = 0;
    PtrMidiEvent current = track.TrkFirstEvent;
    PtrMidiEvent lastPlaced = track.TrkFirstEvent;
    while (i < bytes.size() && current != track.TrkLastEvent) {
        // The strict < puts a byte behind an existing event at the same tick. Reaching the last
        // event ends the loop, and the bytes not yet placed are dropped.
        if (tick < current->NextEvent->Position) {
            current = InsertAfter(song, track, current, command, settings.ZeiloCmdController, bytes[i], tick);
            lastPlaced = current;
            tick += delta;
            ++i;
        } else {
            current = current->NextEvent;
        }
    }
    // lastPlaced stays the track's head when no byte fitted.
    return lastPlaced;
}

void InsertRemainingCursorCommands(TSong& song, const TSettings& settings, int pendingHitPoint,
                                   PtrMidiEvent downloadEnd)
{
    TMyTrack& track = song.PrompterTrack();
    const ADestHitPoints& hitPoints = song.LyricsWorkArray;
    const uint8_t command = ControlChange(settings);
    const int64_t delta = settings.ZeiloDeltaTicks;
    int pending = pendingHitPoint;
    int k = 0;
    PtrMidiEvent current = downloadEnd;
    while (pending < static_cast<int>(hitPoints.size()) && current != track.TrkLastEvent) {
        const TDestHitPoints& hitPoint = hitPoints[static_cast<size_t>(pending)];
        // With a hit point at 960 and delta 2, the bytes of a 4-byte command are due at 960, 962,
        // 964 and 966.
        const int64_t due = hitPoint.SongPosition + k * delta;
        // current never moves back. A due tick that is already earlier than current therefore
        // still inserts here, ahead of its tick order.
        if (due < current->NextEvent->Position) {
            current = InsertAfter(song, track, current, command, settings.ZeiloCmdController,
                                  hitPoint.ZeiloIndex[static_cast<size_t>(k)], due);
            // After the last byte of a command, the next hit point is chosen by the same rule the
            // stream writer used.
            if (k == CursorCommandLength(hitPoint) - 1) {
                pending = AdvancePendingHitPoint(hitPoints, pending);
                k = 0;
            } else {
                ++k;
            }
        } else {
            current = current->NextEvent;
        }
    }
}

}  // namespace kantiro
