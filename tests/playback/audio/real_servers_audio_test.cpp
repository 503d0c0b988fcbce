// Audio songs on the real servers that scripts/test-servers.sh starts: on the JACK server's
// dummy device the file's samples arrive unchanged, through the software synthesizer's own
// device; on the PulseAudio null sink, recorded with parec, the song sounds at its shifted key.
#include "audio/jack_audio_recorder.h"
#include "audio/tone_measure.h"
#include "real_servers.h"
#include "song/audio/audio_fixtures.h"

#include "audio/audio_song_player.h"
#include "clock.h"
#include "midi/midi_player.h"
#include "midi/recording_midi_output.h"
#include "midi/rtmidi_output.h"
#include "audio/vsti_form.h"

#include "settings/settings.h"
#include "song/audio/audio_file.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kantiro::test {
namespace {

// Treats PulseAudio as running when pactl info exits normally, with code 0, within five seconds.
bool PulseRunning()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// The software synthesizer's audio path on the first device of `api`, with nothing loaded.
struct TDeviceRig {
    // The members are built in this order, each from those above it, so the clock, output and MIDI
    // player exist before the synthesizer form takes the player.
    TSteadyClock Clock;
    TRecordingMidiOutput Output{Clock, {}};
    TMidiPlayer Midi{Output, Clock};
    TSettings Settings;
    TVSTiForm Synth{Midi};
    QString Error;

    explicit TDeviceRig(TAudioApi api)
    {
        Midi.FormCreate(Settings);
        Synth.FormCreate(Settings);
        const auto device = std::find_if(Synth.AudioOutDeviceList.begin(), Synth.AudioOutDeviceList.end(),
                                         [&](const TAudioDevice& d) { return d.Api == api; });
        // Error stays empty when the switch succeeds, as the tests assert; with no device of the
        // wanted API it reads "no device".
        Error = device == Synth.AudioOutDeviceList.end() ? QStringLiteral("no device") : Synth.SwitchAudioDevice(device->DeviceID);
    }
};

std::vector<float> WithoutSilence(const std::vector<float>& stereo)
{
    std::vector<float> kept;
    // Frames where both channels are exactly zero are dropped, which removes the silence around
    // the recorded song; the comparison then needs each sounding sample in order. The loop stops
    // before an unpaired last value.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2)
        if (stereo[i] != 0.0f || stereo[i + 1] != 0.0f) {
            kept.push_back(stereo[i]);
            kept.push_back(stereo[i + 1]);
        }
    return kept;
}

TEST(JackAudio, TheSamplesOfAnAudioSongArriveUnchanged)
{
    REQUIRE_SERVER(JackServerRunning(), "the JACK server");
    // Two seconds of 16-bit stereo white noise at 48 kHz, the rate the device is asserted to run
    // at.
    const QString song = Sox(QStringLiteral("jack-song.wav"), {"-n", "-r", "48000", "-c", "2", "-b", "16"},
                             {"synth", "2", "whitenoise", "vol", "0.4"});
    TAudioFile file(song);
    std::vector<float> expected(static_cast<size_t>(file.Frames()) * 2);
    file.Read(expected.data(), file.Frames());

    // The recorder comes after the device, so that the device is the server's own output.
    TDeviceRig rig(TAudioApi::Jack);
    ASSERT_EQ(rig.Error.toStdString(), "");
    ASSERT_EQ(rig.Synth.DeviceSampleRate, 48000u);
    // Room for ten seconds, five times the song's length.
    TJackAudioRecorder recorder("kantiro-audio-recorder", 48000 * 10);
    ASSERT_TRUE(recorder.Ok());
    // On failure the message lists every output port of the server.
    ASSERT_TRUE(recorder.ConnectFrom("Kantiro 4")) << recorder.OutputPorts();
    TAudioSongPlayer player;
    rig.Synth.SetAudioFeed(&player);
    player.Open(song);
    ASSERT_EQ(player.Play().toStdString(), "");
    WaitFor([&] { return !player.Playing; }, 20'000);
    EXPECT_FALSE(player.Playing) << "played to the end";
    // The pause lets the last blocks reach the recorder. Closing before Frames() keeps the
    // header's rule that the callback has stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    recorder.Close();
    rig.Synth.SetAudioFeed(nullptr);
    // The underrun count goes into the test report rather than into an assertion.
    RecordProperty("underrun_frames", static_cast<int>(player.TakeUnderruns()));
    EXPECT_TRUE(WithoutSilence(recorder.Frames()) == WithoutSilence(expected)) << "every sample, in order, unchanged";
}

TEST(PulseAudio, AnAudioSongSoundsAtItsShiftedKey)
{
    REQUIRE_SERVER(PulseRunning(), "the PulseAudio server");
    const QString song = SoxTone(QStringLiteral("pulse-a4.wav"), 4.0, 440, 48000, 2, 0.5);
    TDeviceRig rig(TAudioApi::Pulse);
    ASSERT_EQ(rig.Error.toStdString(), "");
    TAudioSongPlayer player;
    rig.Synth.SetAudioFeed(&player);
    player.Open(song);
    // Three semitones up: 440 Hz times 2^(3/12), about 523.25 Hz, the target computed below.
    player.SetKey(3);

    const QString raw = AudioPath(QStringLiteral("pulse-a4.raw"));
    QProcess parec;
    // parec writes the monitor of the default sink into the file as raw mono 32-bit little-endian
    // floats at 48 kHz.
    parec.start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                                          QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                                          QStringLiteral("--device=@DEFAULT_MONITOR@"), raw});
    ASSERT_TRUE(parec.waitForStarted(5000));
    // parec gets 300 ms to start capturing before the song begins; after the end, another 300 ms
    // keep the tail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(player.Play().toStdString(), "");
    WaitFor([&] { return !player.Playing; }, 20'000);
    EXPECT_FALSE(player.Playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    parec.terminate();
    ASSERT_TRUE(parec.waitForFinished(5000));
    rig.Synth.SetAudioFeed(nullptr);
    RecordProperty("underrun_frames", static_cast<int>(player.TakeUnderruns()));

    const QByteArray bytes = ReadBytes(raw);
    std::vector<float> samples(static_cast<size_t>(bytes.size()) / sizeof(float));
    // memcpy turns the bytes into floats without reinterpreting the array's type; the division
    // leaves out any partial trailing float.
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 3u * 48000);
    // The loudest two seconds hold the song.
    constexpr size_t kSpan = 2 * 48000;
    ASSERT_GT(samples.size(), kSpan);
    size_t best = 0;
    double bestEnergy = 0;
    // Two-second windows are tried every 4800 samples, 100 ms apart; only a strictly higher energy
    // replaces the best, so the earliest of equal windows wins.
    for (size_t from = 0; from + kSpan <= samples.size(); from += 4800) {
        double energy = 0;
        for (size_t i = from; i < from + kSpan; ++i)
            energy += double{samples[i]} * samples[i];
        if (energy > bestEnergy) {
            bestEnergy = energy;
            best = from;
        }
    }
    // A mean square above 0.01 is an RMS above 0.1.
    ASSERT_GT(bestEnergy / kSpan, 0.01) << "not silence";
    const std::vector<float> loudest(samples.begin() + static_cast<long>(best), samples.begin() + static_cast<long>(best + kSpan));
    const double target = 440 * std::pow(2.0, 3 / 12.0);
    // The median measured pitch must lie within 5 cents of the shifted note.
    EXPECT_NEAR(Cents(MedianToneFrequency(loudest, 48000, target, 48000 / 5), target), 0.0, 5.0);
}

}  // namespace
}  // namespace kantiro::test
