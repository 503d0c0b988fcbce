/*
 * Tests SoundFont lookup and loading, and offline rendering of a song to a WAV file. Lookup and
 * error messages need no installed SoundFont. Loading and rendering skip when the system search
 * finds none. Rendered files are read back and checked for length, for silence before the note,
 * for the loudness and pitch of the held note, and for how far the onset shifts when the note
 * moves.
 */
#include "audio/audio_analysis.h"
#include "midi/player_test_support.h"

#include "synth/fluid_synth.h"
#include "synth/offline_render.h"
#include "synth/soundfont.h"
#include "audio/wav_file.h"

#include "common/qstring_printer.h"

#include <QFile>
#include <cstring>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kantiro::test {
namespace {

// A piano holding A4 from `start` for 1,000 ms; the song ends 100 ms later.
std::string SustainedA4(uint32_t start = 100)
{
    TTrackBytes conductor;
    conductor.End(0);
    TTrackBytes music;
    // Piano program at 0, note on at start, note off 1000 later, and the end 100 after that, so
    // the song length is start + 1100.
    music.Event(0, {0xC0, 0}).Event(start, {0x90, 69, 110}).Event(1000, {0x80, 69, 0}).End(100);
    return OneMsPerTickSong(conductor, music);
}

size_t FirstSound(const std::vector<int16_t>& samples)
{
    size_t frame = 0;
    // Reads the left channel only, at even indices of the interleaved stereo data. Returns the
    // frame count when nothing rises above the threshold.
    while (frame < samples.size() / 2 && std::abs(samples[2 * frame]) < 16)  // above the dither
        ++frame;
    return frame;
}

QString SystemSoundFont()
{
    // An empty setting makes FindSoundFont search its system locations.
    return FindSoundFont(QString());
}

TEST(SoundFont, TheSettingWinsElseTheFirstSystemFileThatExists)
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("gm.sf2"));
    QFile(present).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath(QStringLiteral("fehlt.sf2"));
    // A set path is returned even though it is missing, and the candidate list is ignored.
    EXPECT_EQ(FindSoundFont(missing, {present}), missing) << "a set path is used, so the message names it";
    EXPECT_EQ(FindSoundFont(QString(), {missing, present}), present);
    EXPECT_TRUE(FindSoundFont(QString(), {missing}).isEmpty());
}

TEST(SoundFont, MissingOrBrokenFilesGiveAGermanMessage)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("kaputt.sf2"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only 16 bytes with a RIFF sfbk start, so the file exists but cannot load.
    file.write("RIFF\x10\0\0\0sfbkLIST", 16);
    file.close();
    const std::vector<std::pair<QString, QString>> cases{
        {dir.filePath(QStringLiteral("fehlt.sf2")), QStringLiteral("gibt es nicht")},
        {broken, QStringLiteral("lässt sich nicht laden")},
        {QString(), QStringLiteral("Es wurde keine SoundFont-Datei gefunden")},
    };
    for (const auto& [fileName, text] : cases) {
        TSoundFontLoader loader(fileName, 44100);
        EXPECT_EQ(loader.TakeSynth(), nullptr);
        EXPECT_TRUE(loader.Error().contains(text)) << loader.Error().toStdString();
    }
}

TEST(SoundFont, LoadsOnAWorkerWithProgressUpToTheEnd)
{
    if (SystemSoundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    TSoundFontLoader loader(SystemSoundFont(), 44100);
    // Blocks until the worker is done, so Progress and TakeSynth are read after loading ends.
    loader.Wait();
    EXPECT_TRUE(loader.Finished());
    EXPECT_EQ(loader.Progress(), 100);
    EXPECT_NE(loader.TakeSynth(), nullptr) << loader.Error().toStdString();
}

std::vector<int16_t> ReadWavSamples(const QString& fileName, uint32_t& rate)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Reads the 44-byte PCM WAV header layout: sample rate at byte 24 and data size at byte 40, in
    // host byte order.
    rate = *reinterpret_cast<const uint32_t*>(bytes.constData() + 24);
    const uint32_t dataBytes = *reinterpret_cast<const uint32_t*>(bytes.constData() + 40);
    std::vector<int16_t> samples(dataBytes / 2);
    // Copies at most what the file holds past the header.
    std::memcpy(samples.data(), bytes.constData() + 44, std::min<size_t>(dataBytes, size_t(bytes.size()) - 44));
    return samples;
}

TEST(OfflineRender, TheFileHoldsTheSongAndTheTailWithEventsOnTheirSamples)
{
    if (SystemSoundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a4.wav"));
    for (uint32_t rate : {44100u, 48000u}) {
        std::vector<size_t> onsets;
        for (uint32_t start : {100u, 250u}) {
            TSong song;
            DecodeWithTimeMap(song, SustainedA4(start));
            ASSERT_EQ(song.SongLength, int32_t(start + 1100));
            ASSERT_TRUE(RenderSongToWav(song, SystemSoundFont(), rate, wav).isEmpty());
            uint32_t fileRate = 0;
            const std::vector<int16_t> samples = ReadWavSamples(wav, fileRate);
            EXPECT_EQ(fileRate, rate);
            // Song plus the 3500 ms tail; for example, start 100 at 44,100 Hz gives 4700 ms, which
            // is 207,270 frames.
            ASSERT_EQ(samples.size() / 2, size_t{start + 1100 + 3500} * rate / 1000);
            onsets.push_back(FirstSound(samples));
            EXPECT_GE(onsets.back(), size_t{start} * rate / 1000) << "nothing sounds before the note";

            const std::vector<float> mono = MonoOf(samples);
            // Half a second starting 200 ms after the note on, well inside the held note.
            const auto from = mono.begin() + (start + 200) * rate / 1000;
            const std::vector<float> held(from, from + rate / 2);
            EXPECT_GT(Rms(held), 0.001);
            // Note 69 is A4 at 440 Hz; the check allows 2 %.
            EXPECT_NEAR(PeakFrequency(held, rate), 440.0, 440.0 * 0.02);
        }
        // The note moved by 150 ms sounds 150 ms later, to FluidSynth's 64-frame block.
        EXPECT_NEAR(double(onsets[1]) - double(onsets[0]), 150.0 * rate / 1000, 64.0);
    }
}

TEST(OfflineRender, AnUnwritableFileOrAMissingSoundFontIsReported)
{
    TSong song;
    DecodeWithTimeMap(song, SustainedA4());
    // The missing SoundFont is reported even though the output path could be written.
    EXPECT_TRUE(RenderSongToWav(song, QStringLiteral("/nicht/da.sf2"), 44100, QStringLiteral("/tmp/x.wav"))
                    .contains(QStringLiteral("gibt es nicht")));
    if (SystemSoundFont().isEmpty())
        return;
    // With a valid SoundFont, an output path in a missing directory gives the file-creation
    // message.
    EXPECT_TRUE(RenderSongToWav(song, SystemSoundFont(), 44100, QStringLiteral("/nicht/da/x.wav"))
                    .contains(QStringLiteral("lässt sich nicht anlegen")));
}

}  // namespace
}  // namespace kantiro::test
