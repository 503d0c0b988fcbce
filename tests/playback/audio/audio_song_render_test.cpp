// Rendering an audio song to a WAV file through the same chain as live playback.
#include "audio/tone_measure.h"
#include "song/audio/audio_fixtures.h"

#include "audio/audio_song_render.h"

#include "song/audio/audio_file.h"
#include "song/audio/loudness.h"

#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

// Reads the whole file as interleaved samples of all its channels, so the vector holds Frames() ×
// Channels() values; a null `rate` skips reporting the sample rate.
std::vector<float> Frames(const QString& path, uint32_t* rate = nullptr)
{
    TAudioFile file(path);
    if (rate)
        *rate = file.SampleRate();
    std::vector<float> all(static_cast<size_t>(file.Frames()) * file.Channels());
    file.Read(all.data(), file.Frames());
    return all;
}

std::string RenderError(const QString& song, const TAudioRenderOptions& options, const QString& out)
{
    // An empty string means the render succeeded, so each test compares against "".
    return RenderAudioSongToWav(song, options, out).toStdString();
}

TEST(AudioSongRender, AtNoKeyAndFullTempoTheFileComesOutSampleForSample)
{
    const QString song = Sox(QStringLiteral("render-noise.wav"), {"-n", "-r", "44100", "-c", "2", "-b", "16"},
                             {"synth", "3", "whitenoise", "vol", "0.5"});
    const QString out = AudioPath(QStringLiteral("render-noise-out.wav"));
    ASSERT_EQ(RenderError(song, {}, out), "");
    // The source holds 3 s at 44.1 kHz in 16-bit stereo, 4 bytes a frame, so its last 529200 bytes
    // are the samples whatever its header length; the output's samples are taken to start after a
    // 44-byte header.
    EXPECT_EQ(ReadBytes(out).mid(44), ReadBytes(song).mid(ReadBytes(song).size() - 3 * 44100 * 4));
}

TEST(AudioSongRender, KeyAndTempoAsOnStage)
{
    const QString song = SoxTone(QStringLiteral("render-a4.flac"), 4.0, 440, 48000, 2, 0.5);
    const struct {
        int Key;
        int Tempo;
    } cases[] = {{3, 100}, {-2, 100}, {0, 80}, {0, 120}, {5, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Key << " " << c.Tempo);
        const QString out = AudioPath(QStringLiteral("render-a4-%1-%2.wav").arg(c.Key).arg(c.Tempo));
        TAudioRenderOptions options;
        options.KeySemitones = c.Key;
        options.TempoPercent = c.Tempo;
        ASSERT_EQ(RenderError(song, options, out), "");
        uint32_t rate = 0;
        const std::vector<float> all = Frames(out, &rate);
        EXPECT_EQ(rate, 48000u);
        // The frame count stretches by 100 / tempo: at 80 % the 192000 frames become 240000, at
        // 120 % 160000, allowed off by 0.5 %.
        const double expected = 4.0 * 48000 * 100 / c.Tempo;
        // The output is stereo, so frames are half the sample count.
        EXPECT_NEAR(static_cast<double>(all.size() / 2), expected, 0.005 * expected);
        // Each semitone multiplies the frequency by 2^(1/12): key 3 gives about 523.3 Hz, key -2
        // about 392 Hz.
        const double target = 440 * std::pow(2.0, c.Key / 12.0);
        EXPECT_NEAR(Cents(ToneFrequency(LeftOf(all, 48000, 48000), 48000, target), target), 0.0, 5.0);
    }
}

TEST(AudioSongRender, BringsTheSongToTheLoudnessTarget)
{
    // A 1 kHz tone of peak 0.1 on both sides: -20 LUFS.
    const QString song = SoxTone(QStringLiteral("render-quiet.wav"), 5.0, 1000, 48000, 2, 0.1);
    const QString out = AudioPath(QStringLiteral("render-quiet-out.wav"));
    TAudioRenderOptions options;
    // The source measures -20 LUFS, so reaching -16 takes a 4 dB gain.
    options.LoudnessTargetLufs = -16.0;
    ASSERT_EQ(RenderError(song, options, out), "");
    TAudioFile rendered(out);
    EXPECT_NEAR(MeasureLoudness(rendered)->IntegratedLufs, -16.0, 0.2);
}

// Files of every shape render; beyond the stretcher's 192 kHz the render rate comes down.
TEST(AudioSongRender, UnusualFilesRender)
{
    // Rate and Frames are what the rendered file should have; one second at 384 kHz comes out at
    // 192 kHz as 192000 frames.
    const struct {
        QString Song;
        uint32_t Rate;
        int64_t Frames;
    } cases[] = {
        {SoxTone(QStringLiteral("r-mono8.wav"), 1.0, 440, 8000, 1, 0.5, {"-b", "8"}), 8000, 8000},
        {SoxTone(QStringLiteral("r-384.wav"), 1.0, 440, 384000, 2, 0.5, {"-b", "16"}), 192000, 192000},
        {SoxTone(QStringLiteral("r-ch8.wav"), 1.0, 440, 48000, 8, 0.2), 48000, 48000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Song.toStdString());
        // The output is written beside its source file.
        const QString out = c.Song + QStringLiteral(".out.wav");
        TAudioRenderOptions options;
        // A non-zero key keeps the length at one second but, unlike key 0 at full tempo in the
        // first test, does not hand back the file unchanged.
        options.KeySemitones = 2;
        ASSERT_EQ(RenderError(c.Song, options, out), "");
        TAudioFile rendered(out);
        EXPECT_EQ(rendered.SampleRate(), c.Rate);
        EXPECT_NEAR(static_cast<double>(rendered.Frames()), static_cast<double>(c.Frames), 0.01 * c.Frames);
    }
}

TEST(AudioSongRender, BadInputAndAnUnwritableFileGetAGermanMessage)
{
    UseGermanLocale();
    // Text under an .mp3 name, so the file cannot be read as audio.
    const QString text = WriteBytes(QStringLiteral("render-text.mp3"), "kein Lied");
    EXPECT_EQ(RenderError(text, {}, AudioPath(QStringLiteral("x.wav"))),
              QStringLiteral("Die Datei \"%1\" ist keine Audiodatei, die sich lesen lässt (WAV, FLAC, OGG Vorbis, OGG Opus "
                             "oder MP3).")
                  .arg(text)
                  .toStdString());
    const QString song = SoxTone(QStringLiteral("render-ok.wav"), 0.5, 440);
    // The test never creates this subdirectory, so the output file cannot be created there.
    const QString nowhere = AudioPath(QStringLiteral("fehlt/x.wav"));
    EXPECT_EQ(RenderError(song, {}, nowhere),
              QStringLiteral("Die Datei \"%1\" lässt sich nicht anlegen.").arg(nowhere).toStdString());
}

}  // namespace
}  // namespace kantiro::test
