#include "song/audio/audio_song_map.h"

#include "song/song_decoding.h"
#include "song/time/tempo_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kantiro {

namespace {

constexpr int32_t kMostMicroseconds = 0xFFFFFF;  // what a tempo event's three bytes hold

struct TGridPlan {
    int32_t BeatMicroseconds = 500000;
    int32_t LeadMicroseconds = 0;  // the first beat's own length; 0: the grid starts at 0
};

TGridPlan PlanOf(const TBeatGrid& grid, int32_t lengthMs)
{
    const double bpm = grid.Bpm > 0 && std::isfinite(grid.Bpm) ? grid.Bpm : 120.0;
    TGridPlan plan;
    plan.BeatMicroseconds = static_cast<int32_t>(std::clamp(std::round(60'000'000.0 / bpm), 1.0, double(kMostMicroseconds)));
    const double beatMs = plan.BeatMicroseconds / 1000.0;
    const double first = std::isfinite(grid.FirstBeatMs) ? std::max(grid.FirstBeatMs, 0.0) : 0.0;
    const double lead = std::fmod(first, beatMs);
    // A lead of less than a millisecond (or a beat short of one) is no beat of its own.
    if (lead >= 1.0 && beatMs - lead >= 1.0 && lead < lengthMs)
        plan.LeadMicroseconds = static_cast<int32_t>(std::round(lead * 1000.0));
    return plan;
}

std::string VarLen(uint32_t value)
{
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value > 0x7F) {
        value >>= 7;
        bytes.insert(bytes.begin(), static_cast<char>((value & 0x7F) | 0x80));
    }
    return bytes;
}

std::string Word(uint32_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string TempoEvent(uint32_t delta, int32_t microseconds)
{
    return VarLen(delta) + "\xFF\x51\x03" + Word(static_cast<uint32_t>(microseconds), 3);
}

std::string Conductor(const TGridPlan& plan, int32_t endTick)
{
    std::string track = VarLen(0) + std::string("\xFF\x58\x04\x04\x02\x18\x08", 7);
    int32_t last = 0;
    if (plan.LeadMicroseconds > 0) {
        track += TempoEvent(0, plan.LeadMicroseconds);
        track += TempoEvent(kAudioSongTimeBase, plan.BeatMicroseconds);
        last = kAudioSongTimeBase;
    } else {
        track += TempoEvent(0, plan.BeatMicroseconds);
    }
    track += VarLen(static_cast<uint32_t>(std::max(endTick - last, 0))) + std::string("\xFF\x2F\x00", 3);
    return std::string("MThd", 4) + Word(6, 4) + Word(1, 2) + Word(1, 2) + Word(kAudioSongTimeBase, 2) +
           std::string("MTrk", 4) + Word(static_cast<uint32_t>(track.size()), 4) + track;
}

// A tick surely past `lengthMs`: the beats it takes at the grid's tempo, and two more.
int32_t TickPast(const TGridPlan& plan, int32_t lengthMs)
{
    const double beats = std::ceil(lengthMs * 1000.0 / plan.BeatMicroseconds) + 3;
    return static_cast<int32_t>(std::min(beats * kAudioSongTimeBase, double(std::numeric_limits<int32_t>::max() - 2)));
}

}  // namespace

std::string AudioSongConductor(const TBeatGrid& grid, int32_t lengthMs, int32_t endTick)
{
    return Conductor(PlanOf(grid, lengthMs), endTick);
}

void BuildAudioSongTimeMap(TSong& song, int32_t lengthMs, const TBeatGrid& grid, const TSettings& settings)
{
    lengthMs = std::max(lengthMs, 1);
    const TGridPlan plan = PlanOf(grid, lengthMs);
    // The map up to a tick surely past the end gives the tick that is the end: every
    // millisecond is a tick of its own, since a tick lasts less than one.
    TSong probe;
    DecodeBytesAndBuildTimeMap(probe, Conductor(plan, TickPast(plan, lengthMs)), settings);
    int32_t end = std::max(TimeToSongPosition(probe, lengthMs), 1);
    while (TimeOfPosition(probe, end) < lengthMs && end < probe.MaxSongPosition)
        ++end;
    while (end > 1 && TimeOfPosition(probe, end - 1) >= lengthMs)
        --end;
    const int32_t leadEnd = plan.LeadMicroseconds > 0 ? kAudioSongTimeBase : 0;
    DecodeBytesAndBuildTimeMap(song, Conductor(plan, std::max(end, leadEnd)), settings);
}

int32_t AudioSongPosition(const TSong& song, int64_t ms)
{
    const auto time = static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
    return std::clamp(TimeToSongPosition(song, time), 0, std::max(song.MaxSongPosition - 1, 0));
}

}  // namespace kantiro
