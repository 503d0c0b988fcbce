#pragma once

#include "clock.h"
#include "midi/midi_player.h"
#include "midi/recording_midi_output.h"
#include "synth/synth_output.h"

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kantiro::test {

// A clock the test moves by hand.
class TFakeClock final : public IClock {
public:
    int64_t NowMs() const override { return now_; }
    void Set(int64_t now) { now_ = now; }

private:
    int64_t now_ = 0;
};

// A synthesizer that keeps what the player hands it.
class TFakeSynth final : public TSynthOutput {
public:
    bool VSTiLoaded() const override { return true; }
    uint32_t SampleRate() const override { return 44100; }
    int32_t AudioTotalLatencyTime() const override { return TotalLatency; }
    void SendMidiData(uint8_t command, uint8_t data1, uint8_t data2) noexcept override
    {
        ++Sent;
        if (Keep)
            Midi.push_back({command, data1, data2});
    }
    void SendSysex(const uint8_t* data, size_t length) noexcept override
    {
        ++Sent;
        if (Keep)
            Midi.emplace_back(data, data + length);
    }
    TPutResult PutNewData(uint32_t frames) noexcept override
    {
        FramesPut += frames;
        if (Keep)
            Frames.push_back(frames);
        return Result;
    }
    QString PrepareStart() override
    {
        ++Prepared;
        return {};
    }

    int32_t TotalLatency = 20;
    TPutResult Result = TPutResult::Ok;
    bool Keep = true;  // keep every call (allocates); else only count
    size_t Sent = 0;
    uint64_t FramesPut = 0;
    std::vector<std::vector<uint8_t>> Midi;
    std::vector<uint32_t> Frames;
    int Prepared = 0;
};

// Division 500 at 120 beats per minute: one tick is one millisecond until a tempo change.
inline std::string OneMsPerTickSong(const TTrackBytes& conductor, const TTrackBytes& music)
{
    return SmfFile(1, 500, {conductor.Chunk(), music.Chunk()});
}

// A player on a recording output and a fake clock, with a decoded song whose play pointers
// rest on the track heads, as after opening.
struct TPlayerRig {
    TFakeClock Clock;
    TRecordingMidiOutput Output{Clock, {QStringLiteral("Port B"), QStringLiteral("port a")}};
    TMidiPlayer Player{Output, Clock};
    TSong Song;
    TSettings Settings;

    explicit TPlayerRig(const std::string& bytes)
    {
        DecodeWithTimeMap(Song, bytes, Settings);
        Song.MidiFileLoaded = true;
        for (TMyTrack& track : Song.MidiTrack)
            track.TrkPlayEvent = track.TrkFirstEvent;
        Player.FormCreate(Settings);
        Player.SelectOutputByName(QStringLiteral("port a"));
        Player.SetSong(&Song);
        Clock.Set(10'000);
    }

    // Ticks the dispatcher at every millisecond up to `until` (clock reading).
    void RunUntil(int64_t until)
    {
        for (int64_t t = Clock.NowMs() + 1; t <= until; ++t) {
            Clock.Set(t);
            Player.PlayerTimerTimer();
        }
    }
    // Every message sent so far as bytes, and the time it left (ms since `origin`).
    std::vector<std::vector<uint8_t>> Bytes() const
    {
        std::vector<std::vector<uint8_t>> bytes;
        for (const TSentMessage& message : Output.Messages())
            bytes.push_back(message.Bytes);
        return bytes;
    }
};

using TBytes = std::vector<std::vector<uint8_t>>;

}  // namespace kantiro::test
