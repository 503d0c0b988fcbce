// The player against real servers that scripts/test-servers.sh starts: a JACK server with its
// dummy driver, and a PulseAudio server with a null sink recorded by parec (see real_servers.h).
#include "audio/audio_analysis.h"
#include "jack_midi_recorder.h"
#include "midi/player_test_support.h"
#include "real_servers.h"

#include "midi/midi_output.h"
#include "midi/rtmidi_output.h"
#include "synth/soundfont.h"
#include "audio/vsti_form.h"

#include "common/user_prompt.h"
#include "document/document.h"

#include <RtMidi.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace kantiro::test {
namespace {

class TQuietPrompt : public IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

struct TExpected {
    std::vector<uint8_t> Bytes;
    int32_t TimePosition;
};

// What the player sends of the song up to `until` ms, in its order: by time, then track.
std::vector<TExpected> ExpectedMessages(const TSong& song, int32_t until)
{
    struct TKeyed {
        int32_t Time;
        size_t Track;
        size_t Seq;
        std::vector<uint8_t> Bytes;
    };
    std::vector<TKeyed> keyed;
    for (size_t t = 0; t < song.MidiTrack.size(); ++t) {
        size_t seq = 0;
        for (PtrMidiEvent e = song.MidiTrack[t].TrkFirstEvent; e; e = e->NextEvent, ++seq) {
            if (e->TimePosition > until)
                break;
            if (e->Command < 0xF0) {
                const std::vector<uint8_t> bytes{e->Command, e->Value[0], e->Value[1]};
                keyed.push_back({e->TimePosition, t, seq,
                                 std::vector<uint8_t>(bytes.begin(), bytes.begin() + ShortMessageLength(e->Command))});
            } else if (e->Command == 0xF0 && e->DLength > 0) {
                std::vector<uint8_t> bytes{0xF0};
                bytes.insert(bytes.end(), e->Meta.begin(), e->Meta.end());
                keyed.push_back({e->TimePosition, t, seq, bytes});
            }
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
        return std::tie(a.Time, a.Track, a.Seq) < std::tie(b.Time, b.Track, b.Seq);
    });
    std::vector<TExpected> expected;
    for (TKeyed& k : keyed)
        expected.push_back({std::move(k.Bytes), k.Time});
    return expected;
}

// Every message of the song reaches the recording client once, in order, with its bytes, in
// the first period that starts after its due time (the dispatcher allowed 1 ms). Periods are
// judged by when their callbacks ran, so a late cycle of the unprivileged JACK server does not
// count against the player. The dispatcher is an ordinary thread: on a busy machine the system
// may hold it back for a few milliseconds now and then, so a rare chord may come one period
// later; a player that is late as a rule, or late by more than a beat's fraction, still fails.
TEST(JackMidi, ACorpusSongArrivesOnceInOrderWithTheRightBytesWithinOnePeriod)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    const QString file = SharedDir() + QStringLiteral("/corpus/dmp_haendel_hallelujah.mid");
    if (!QFile::exists(file))
        GTEST_SKIP() << "corpus not present";
    TDocument document;
    TSong& song = document.Song;
    TQuietPrompt prompt;
    ASSERT_TRUE(document.Open(file, prompt).Loaded);

    TJackMidiRecorder recorder("kantiro-recorder");
    ASSERT_TRUE(recorder.Ok());
    TRtMidiOutput output([](TMidiApi api) { return api == TMidiApi::Jack ? NewRtMidiOut(api) : nullptr; });
    TSteadyClock clock;
    TMidiPlayer player(output, clock);
    TSettings settings;
    player.FormCreate(settings);
    const QString port = QString::fromStdString(recorder.PortName());
    ASSERT_EQ(player.SelectOutputByName(port), port);
    player.SetSong(&song);
    player.MoveToPosition(0);
    player.StartDispatcher();
    player.Play();
    ASSERT_TRUE(player.Playing);
    WaitFor([&] { return player.TimePosition >= 6000; }, 20'000);
    player.Stop();
    const int32_t reached = player.TimePosition;
    const int64_t startTime = player.StartTime;
    std::vector<TExpected> expected = ExpectedMessages(song, reached);
    ASSERT_GT(expected.size(), 100u);
    const size_t songMessages = expected.size();
    for (uint8_t ch = 0; ch < 16; ++ch) {
        expected.push_back({{static_cast<uint8_t>(0xB0 + ch), 120, 0}, -1});
        expected.push_back({{static_cast<uint8_t>(0xB0 + ch), 123, 0}, -1});
    }
    // The last messages leave with the server's next cycles, which a busy machine may run late.
    WaitFor([&] { return recorder.Messages().size() >= expected.size(); }, 3000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // nothing more may come
    const double periodUs = 1e6 * recorder.PeriodFrames() / recorder.SampleRate();
    recorder.Close();
    const std::vector<int64_t> cycles = recorder.CycleStartsUs();
    const std::vector<TJackMidiRecorder::TMessage> received = recorder.Messages();
    ASSERT_EQ(received.size(), expected.size()) << "every message once";

    // Messages of one period arrive together; among them the order of one late pass may differ
    // from the order by time, so each period is compared as a whole.
    double worstUs = 0;
    size_t late = 0;
    for (size_t first = 0; first < received.size();) {
        size_t end = first;
        while (end < received.size() && received[end].Cycle == received[first].Cycle)
            ++end;
        std::vector<TExpected> slice(expected.begin() + long(first), expected.begin() + long(end));
        const size_t cycle = received[first].Cycle;
        for (size_t i = first; i < end; ++i) {
            const auto match = std::find_if(slice.begin(), slice.end(),
                                            [&](const TExpected& e) { return e.Bytes == received[i].Bytes; });
            ASSERT_NE(match, slice.end()) << "message " << i << " is not the one due there";
            if (i < songMessages && cycle > 0) {
                const double dueUs = double(startTime + match->TimePosition) * 1000;
                worstUs = std::max(worstUs, double(cycles[cycle]) - dueUs);
                EXPECT_GE(double(cycles[cycle]), dueUs - 500) << "message " << i << " arrived before its time";
                if (double(cycles[cycle - 1]) > dueUs + 1000) {
                    ++late;
                    EXPECT_LE(double(cycles[cycle]) - dueUs, 30'000)
                        << "message " << i << " came far after its time";
                }
            }
            slice.erase(match);
        }
        first = end;
    }
    EXPECT_LE(late * 50, songMessages) << late << " of " << songMessages
                                        << " messages missed the first period after their time";
    RecordProperty("late_messages", int(late));
    RecordProperty("server_xruns", recorder.Xruns());
    RecordProperty("worst_arrival_after_due_us", int(worstUs));
    RecordProperty("period_us", int(periodUs));
}

bool PulseAudioRunning()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// A flute holding A4 from 100 ms for 2.5 s.
std::string HeldA4()
{
    TTrackBytes conductor;
    conductor.End(0);
    TTrackBytes music;
    music.Event(0, {0xC0, 73}).Event(100, {0x90, 69, 120}).Event(2500, {0x90, 69, 0}).End(100);
    return OneMsPerTickSong(conductor, music);
}

// The held note sounds through PulseAudio at 440 Hz. Meanwhile the output moves to the JACK
// server's device and back: the synthesizer keeps its state, so the note goes on sounding
// afterwards without a new note-on.
TEST(PulseAudio, ASustainedA4ThroughTheSynthesizerIsRecordedAt440Hz)
{
    REQUIRE_SERVER(PulseAudioRunning(), "the PulseAudio server");
    if (FindSoundFont(QString()).isEmpty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    TSong song;
    DecodeWithTimeMap(song, HeldA4());
    song.MidiFileLoaded = true;
    for (TMyTrack& track : song.MidiTrack)
        track.TrkPlayEvent = track.TrkFirstEvent;

    TSteadyClock clock;
    TRecordingMidiOutput output(clock, {});
    TMidiPlayer player(output, clock);
    TSettings settings;
    player.FormCreate(settings);
    TVSTiForm synth(player);
    synth.FormCreate(settings);
    const auto pulse = std::find_if(synth.AudioOutDeviceList.begin(), synth.AudioOutDeviceList.end(),
                                    [](const TAudioDevice& device) { return device.Api == TAudioApi::Pulse; });
    ASSERT_NE(pulse, synth.AudioOutDeviceList.end());
    ASSERT_EQ(synth.SwitchAudioDevice(pulse->DeviceID), QString());
    ASSERT_EQ(synth.LoadSoundFont(FindSoundFont(QString())), QString());
    ASSERT_EQ(player.SelectOutputByName(TVSTiForm::SynthName()), TVSTiForm::SynthName());
    player.VSTiLatency = static_cast<int32_t>(synth.AudioBufferTime);
    player.SetSong(&song);

    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("a4.raw"));
    QProcess parec;
    parec.start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                                          QStringLiteral("--device=@DEFAULT_MONITOR@"), raw});
    ASSERT_TRUE(parec.waitForStarted(5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    player.StartDispatcher();
    player.Play();
    WaitFor([&] { return player.TimePosition >= 400; }, 10'000);
    ASSERT_GE(player.TimePosition, 400) << "the audio device started the song clock";
    const auto jack = std::find_if(synth.AudioOutDeviceList.begin(), synth.AudioOutDeviceList.end(),
                                   [](const TAudioDevice& device) { return device.Api == TAudioApi::Jack; });
    const int32_t pulseId = pulse->DeviceID;
    if (jack != synth.AudioOutDeviceList.end()) {
        EXPECT_EQ(synth.SwitchAudioDevice(jack->DeviceID), QString());
        WaitFor([&] { return player.TimePosition >= 700; }, 10'000);
        EXPECT_EQ(synth.SwitchAudioDevice(pulseId), QString());
    }
    WaitFor([&] { return player.TimePosition >= 2600; }, 10'000);
    EXPECT_TRUE(player.Playing);
    player.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    parec.terminate();
    ASSERT_TRUE(parec.waitForFinished(5000));
    RecordProperty("underrun_frames", int(synth.TakeUnderruns()));

    QFile file(raw);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(size_t(bytes.size()) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(reinterpret_cast<const int16_t*>(bytes.constData())[i]) / 32768.0f;
    ASSERT_GT(samples.size(), 48000u);
    // Sounding time in steps of 50 ms: the note before the switch (0.3 s) and after it (1.9 s).
    int sounding = 0;
    for (size_t from = 0; from + 2400 <= samples.size(); from += 2400)
        sounding += Rms(std::vector<float>(samples.begin() + long(from), samples.begin() + long(from + 2400))) > 0.001;
    EXPECT_GE(sounding * 50, 1500) << "the note went on after the device switch";
    // The loudest half second holds the held note.
    size_t best = 0;
    double bestRms = 0;
    for (size_t from = 0; from + 24000 <= samples.size(); from += 4800) {
        const double rms = Rms(std::vector<float>(samples.begin() + long(from), samples.begin() + long(from + 24000)));
        if (rms > bestRms) {
            bestRms = rms;
            best = from;
        }
    }
    EXPECT_GT(bestRms, 0.001) << "not silence";
    const std::vector<float> loudest(samples.begin() + long(best), samples.begin() + long(best + 24000));
    EXPECT_NEAR(PeakFrequency(loudest, 48000), 440.0, 440.0 * 0.02);
}

}  // namespace
}  // namespace kantiro::test
