// The MIDI input against a real JACK server (start it with scripts/test-servers.sh):
// - pedal_latency: a pedal message from the moment a JACK client sends it (and from its
//   arrival at the input) until the owner, draining every 5 ms as the window does, takes the
//   action: median and 99th percentile;
// - follow_accuracy/BPM: a sender with ±1 ms jitter on its clocks at 60, 120 and 200 beats per
//   minute; the followed position read every millisecond against the sender's own position:
//   99th percentile and largest error, from the first beat on;
// - spp_jump: after Stop and a Song Position Pointer, how long until the displayed position
//   moves, and whether the first one that moves is the new one.
#include "jack_midi_sender.h"

#include "clock.h"
#include "input/remote_control.h"
#include "midi/rtmidi_output.h"

#include "settings/settings.h"
#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include <RtMidi.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using namespace kantiro;
using test::TJackMidiSender;

namespace {

std::unique_ptr<RtMidiIn> JackOnly(TMidiApi api)
{
    return api == TMidiApi::Jack ? NewRtMidiIn(api) : nullptr;
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

void SleepUntilUs(int64_t us)
{
    const int64_t now = TJackMidiSender::NowUs();
    if (us > now)
        std::this_thread::sleep_for(std::chrono::microseconds(us - now));
}

// A song at `bpm` (division 480), long enough for every run.
TSong SongAt(double bpm)
{
    const auto tempo = static_cast<int>(std::lround(60e6 / bpm));
    test::TTrackBytes conductor;
    conductor.Event(0, {0xFF, 0x51, 0x03, (tempo >> 16) & 0xFF, (tempo >> 8) & 0xFF, tempo & 0xFF}).End(0);
    test::TTrackBytes music;
    music.Event(0, {0x90, 60, 100}).Event(480 * 400, {0x80, 60, 0}).End(0);
    TSong song;
    test::DecodeWithTimeMap(song, test::SmfFile(1, 480, {conductor.Chunk(), music.Chunk()}));
    song.MidiFileLoaded = true;
    return song;
}

struct TRig {
    TSteadyClock Clock;
    TRemoteControl Remote{Clock, JackOnly};
    TJackMidiSender Sender{"kantiro-bench-sender"};

    // Connects the input to the sender; false (and the benchmark skipped) when it cannot.
    bool Connect(benchmark::State& state)
    {
        if (!JackServerRunning()) {
            state.SkipWithError("no JACK server (run under scripts/test-servers.sh)");
            return false;
        }
        if (Sender.Ok() && Remote.UsePort(QString::fromStdString(Sender.PortName())))
            for (int i = 0; i < 200 && !Sender.Connected(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!Sender.Connected())
            state.SkipWithError("the input did not connect");
        return Sender.Connected();
    }
};

void PedalLatency(benchmark::State& state)
{
    TSettings settings;
    settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, true};
    settings.RemoteMidiStop = {TRemoteMessage::Controller, 0, 65, true};
    std::vector<double> fromSend;
    std::vector<double> fromArrival;
    for (auto _ : state) {
        TRig rig;
        rig.Remote.SetSettings(&settings);
        if (!rig.Connect(state))
            return;
        constexpr int kPresses = 60;
        const int64_t start = TJackMidiSender::NowUs() + 100'000;
        std::vector<int64_t> due;
        for (int i = 0; i < kPresses; ++i) {
            // 105 ms apart, the two pedals in turn: each pedal 210 ms apart, as a foot presses.
            due.push_back(start + i * 105'000 + (i * 7919) % 5'000);
            rig.Sender.Send(due.back(), {0xB0, static_cast<uint8_t>(64 + i % 2), 127});
        }
        size_t taken = 0;
        for (int64_t tick = start; taken < due.size() && tick < start + kPresses * 105'000 + 1'000'000; tick += 5'000) {
            SleepUntilUs(tick);
            rig.Remote.Drain();
            const int64_t now = TJackMidiSender::NowUs();
            for (const TRemoteEvent& event : rig.Remote.TakeEvents()) {
                if (taken < due.size()) {
                    fromSend.push_back(static_cast<double>(now - due[taken]) / 1000);
                    fromArrival.push_back(static_cast<double>(now - event.TimeUs) / 1000);
                }
                ++taken;
            }
        }
        if (taken != due.size())
            state.SkipWithError("actions were lost");
    }
    state.counters["from_send_median_ms"] = Quantile(fromSend, 0.5);
    state.counters["from_send_p99_ms"] = Quantile(fromSend, 0.99);
    state.counters["from_arrival_median_ms"] = Quantile(fromArrival, 0.5);
    state.counters["from_arrival_p99_ms"] = Quantile(fromArrival, 0.99);
}
BENCHMARK(PedalLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void FollowAccuracy(benchmark::State& state)
{
    const double bpm = static_cast<double>(state.range(0));
    const double interval = 60e6 / (bpm * 24);
    const TSong song = SongAt(bpm);
    std::vector<double> errors;
    for (auto _ : state) {
        TRig rig;
        rig.Remote.SetSong(&song);
        if (!rig.Connect(state))
            return;
        const int clocks = static_cast<int>(8e6 / interval);  // 8 s
        const int64_t start = TJackMidiSender::NowUs() + 100'000;
        rig.Sender.Send(start - 1'000, {0xFA});
        uint32_t random = 2024;
        for (int k = 0; k < clocks; ++k) {
            random = random * 1103515245 + 12345;
            const double jitter = static_cast<double>((random >> 16) % 2001) - 1000;
            rig.Sender.Send(start + static_cast<int64_t>(std::llround(k * interval + jitter)), {0xF8});
        }
        // The sender's own position: the song time since its first clock (its tempo is the song's).
        const auto end = static_cast<int64_t>(start + (clocks - 1) * interval);
        for (int64_t read = start + static_cast<int64_t>(24 * interval); read < end; read += 1'000) {
            SleepUntilUs(read);
            rig.Remote.Drain();
            const int64_t now = TJackMidiSender::NowUs();
            errors.push_back(std::abs(rig.Remote.FollowedPosition().Ms - static_cast<double>(now - start) / 1000));
        }
    }
    state.counters["p99_error_ms"] = Quantile(errors, 0.99);
    state.counters["median_error_ms"] = Quantile(errors, 0.5);
    state.counters["max_error_ms"] = Quantile(errors, 1.0);
    state.counters["reads"] = static_cast<double>(errors.size());
}
BENCHMARK(FollowAccuracy)->Arg(60)->Arg(120)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SppJump(benchmark::State& state)
{
    const TSong song = SongAt(120);
    std::vector<double> delays;
    int wrong = 0;
    for (auto _ : state) {
        TRig rig;
        rig.Remote.SetSong(&song);
        if (!rig.Connect(state))
            return;
        int64_t at = TJackMidiSender::NowUs() + 100'000;
        for (int jump = 0; jump < 20; ++jump) {
            // Play a beat, stop, jump to sixteenth 16 * (jump + 1): bar jump + 2 at 2 s a bar.
            rig.Sender.Send(at, {0xFB});
            for (int k = 0; k < 24; ++k)
                rig.Sender.Send(at + k * 20'833, {0xF8});
            const int64_t spp = at + 24 * 20'833;
            const int sixteenths = 16 * (jump + 1);
            rig.Sender.Send(spp, {0xFC});
            rig.Sender.Send(spp, {0xF2, static_cast<uint8_t>(sixteenths & 127), static_cast<uint8_t>(sixteenths >> 7)});
            const int32_t target = sixteenths * 125;
            int32_t before = -1;
            for (int64_t read = spp - 10'000; read < spp + 200'000; read += 1'000) {
                SleepUntilUs(read);
                rig.Remote.Drain();
                const int32_t shown = rig.Remote.FollowedPosition().Ms;
                if (read < spp) {
                    before = shown;
                    continue;
                }
                if (shown != before && std::abs(shown - before) > 25) {
                    delays.push_back(static_cast<double>(TJackMidiSender::NowUs() - spp) / 1000);
                    wrong += shown != target;
                    break;
                }
                before = shown;
            }
            at = spp + 250'000;
        }
    }
    state.counters["delay_median_ms"] = Quantile(delays, 0.5);
    state.counters["delay_max_ms"] = Quantile(delays, 1.0);
    state.counters["jumps"] = static_cast<double>(delays.size());
    state.counters["first_shown_not_the_new_position"] = wrong;
}
BENCHMARK(SppJump)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
