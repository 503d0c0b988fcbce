/*
 * Opens real audio files through TAudioFile and checks what it reports and reads: format name,
 * rate, channels, exact frame count and length, seeking, and the German message thrown as
 * EMidiError for anything it refuses. The files come from the fixtures, made once per test binary
 * by sox or libsndfile in a shared temporary folder. Some are then changed byte by byte to break,
 * cut or pad them. ReadAll reads a file to its end from its current place, and OpenError turns a
 * failed open into a string and a successful one into an empty string.
 */
#include "song/audio/audio_fixtures.h"

#include "song/audio/audio_file.h"
#include "song/midi_error.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <optional>

namespace kantiro::test {
namespace {

// Every frame the file gives from its start, as floats.
std::vector<float> ReadAll(TAudioFile& file)
{
    // Read takes a frame count and returns the frames it gave, interleaved; the loop stops at the
    // first result that is not positive and keeps got × Channels samples, so a short last block
    // adds only what it held.
    std::vector<float> all;
    std::vector<float> block(4096 * file.Channels());
    for (int64_t got; (got = file.Read(block.data(), 4096)) > 0;)
        all.insert(all.end(), block.begin(), block.begin() + got * file.Channels());
    return all;
}

// The German message of opening the file, as std::string for readable failures.
std::string OpenError(const QString& fileName)
{
    // The file is destroyed at once; only whether the constructor throws matters. An open that
    // succeeds returns an empty string, which fails any comparison with an expected message.
    try {
        TAudioFile file(fileName);
    } catch (const EMidiError& error) {
        return error.Message().toStdString();
    }
    return {};
}

struct TFormatCase {
    const char* Name;
    std::function<QString()> Make;
    const char* FormatName;
    uint32_t Rate;
    uint32_t Channels;
    // Left empty for the sox MP3, whose frame count is checked only against what the full read
    // gives.
    std::optional<int64_t> Frames;  // known exactly beforehand
};

// Each format opens with its rate, channels and name, and gives exactly Frames() frames. An MP3
// written by sox carries no exact length in its header: the frames counted by walking it are
// the frames it decodes to.
TEST(AudioFile, EachFormatOpensAndReadsExactlyItsFrames)
{
    // Expected frames are seconds × rate: 2.0 s at 44100 Hz is 88200, 0.5 s at 48000 Hz is 24000.
    // Each file is made only when Make is called in the loop, and the fixtures reuse a file
    // already in the folder.
    const TFormatCase cases[] = {
        {"wav16", [] { return SoxTone("a.wav", 2.0, 440, 44100, 2, 0.5, {"-b", "16"}); }, "WAV (16 Bit)", 44100, 2, 88200},
        {"wav8mono", [] { return SoxTone("a8.wav", 1.0, 440, 8000, 1, 0.5, {"-b", "8"}); }, "WAV (8 Bit)", 8000, 1, 8000},
        {"flac24", [] { return SoxTone("a.flac", 2.0, 440, 48000, 2, 0.5, {"-b", "24"}); }, "FLAC (24 Bit)", 48000, 2, 96000},
        {"vorbis", [] { return SoxTone("a.ogg", 2.0, 440, 44100, 2); }, "OGG Vorbis", 44100, 2, 88200},
        {"opus",
         [] { return WriteAudio("a.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 96000, Sine(440, 48000)); },
         "OGG Opus", 48000, 2, 96000},
        {"mp3 with length",
         [] {
             return WriteAudio("lame.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 88200, Sine(440, 44100));
         },
         "MP3", 44100, 2, 88200},
        {"mp3 from sox", [] { return SoxTone("sox.mp3", 2.0, 440); }, "MP3", 44100, 2, std::nullopt},
        {"8 channels", [] { return SoxTone("ch8.wav", 0.5, 440, 48000, 8); }, "WAV (32 Bit)", 48000, 8, 24000},
        {"384 kHz", [] { return SoxTone("hi.wav", 0.5, 440, 384000, 2, 0.5, {"-b", "16"}); }, "WAV (16 Bit)", 384000, 2, 192000},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioFile file(c.Make());
        EXPECT_EQ(file.FormatName().toStdString(), c.FormatName);
        EXPECT_EQ(file.SampleRate(), c.Rate);
        EXPECT_EQ(file.Channels(), c.Channels);
        if (c.Frames) {
            EXPECT_EQ(file.Frames(), *c.Frames);
        }
        EXPECT_TRUE(file.Warnings().isEmpty()) << file.Warnings().join(QLatin1Char('\n')).toStdString();
        const std::vector<float> all = ReadAll(file);
        EXPECT_EQ(static_cast<int64_t>(all.size()), file.Frames() * file.Channels()) << "every frame, no more";
        // LengthMs rounds to the nearest millisecond: 88200 frames at 44100 Hz give (88200000 +
        // 22050) / 44100 = 2000.
        EXPECT_EQ(file.LengthMs(), (file.Frames() * 1000 + c.Rate / 2) / c.Rate);
        EXPECT_EQ(file.DamagedFrames(), 0);
        // Not silence: the tone is there.
        float peak = 0;
        for (float sample : all)
            peak = std::max(peak, std::fabs(sample));
        // The tones are written at amplitude 0.5, so a peak above 0.2 shows that real audio came
        // through and not zeros.
        EXPECT_GT(peak, 0.2f);
    }
}

TEST(AudioFile, TheLengthInMillisecondsFollowsTheFrameCount)
{
    const QString odd = WriteAudio("odd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 44100 + 33, Sine(440, 44100));
    TAudioFile file(odd);
    EXPECT_EQ(file.Frames(), 44133);
    // In integer division, (44133000 + 22050) / 44100 = 1001.
    EXPECT_EQ(file.LengthMs(), 1001);  // 1000.75 ms
}

// After a seek the frames are those at that place of the whole read.
TEST(AudioFile, SeekingGivesTheFramesOfThatPlace)
{
    for (const QString& path : {SoxTone("seek.wav", 3.0, 330, 44100, 2, 0.5, {"-b", "16"}),
                                SoxTone("seek.flac", 3.0, 330, 44100, 2, 0.5, {"-b", "16"}),
                                WriteAudio("seek.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 132300,
                                           Sine(330, 44100))}) {
        SCOPED_TRACE(path.toStdString());
        TAudioFile file(path);
        const std::vector<float> all = ReadAll(file);
        // Places run from the start to ten frames before the end; in these stereo files frame p
        // starts at index 2p of the full read, and 20 floats are 10 frames.
        for (int64_t place : {int64_t{0}, int64_t{1234}, int64_t{70000}, file.Frames() - 10}) {
            file.Seek(place);
            EXPECT_EQ(file.Position(), place);
            std::vector<float> block(20);
            ASSERT_EQ(file.Read(block.data(), 10), 10);
            for (size_t i = 0; i < block.size(); ++i)
                EXPECT_FLOAT_EQ(block[i], all[static_cast<size_t>(place * 2) + i]) << "at " << place;
        }
        // Seeking exactly to Frames() is allowed and leaves nothing to read.
        file.Seek(file.Frames());
        std::vector<float> block(20);
        EXPECT_EQ(file.Read(block.data(), 10), 0) << "nothing behind the end";
    }
}

// A named pipe is refused at once: opening never waits for a writer.
TEST(AudioFile, PipesDevicesSocketsAndFoldersAreRefusedWithTheReason)
{
    UseGermanLocale();
    const QString fifo = AudioPath("lied.mp3");
    // The pipe carries an .mp3 name, so the refusal must come from the kind of node and not from
    // the extension.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(OpenError(fifo),
              QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: Das ist keine Datei, sondern eine benannte Pipe (FIFO)")
                  .arg(fifo)
                  .toStdString());
    EXPECT_EQ(OpenError(QStringLiteral("/dev/zero")),
              "Die Datei \"/dev/zero\" kann nicht geöffnet werden: Das ist keine Datei, sondern ein Gerät");
    EXPECT_EQ(OpenError(AudioFolder()),
              QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: Das ist ein Ordner, keine Datei").arg(AudioFolder()).toStdString());

    // A socket is named as what it is, before anything tries to open it.
    const QString socketPath = AudioPath("s.wav");
    // Binding is what creates the socket's node in the folder, so the descriptor stays open until
    // the check is done.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // address is zero-filled, so a path shorter than sun_path keeps a terminating zero after the
    // copy.
    ASSERT_LT(static_cast<size_t>(encoded.size()), sizeof address.sun_path);
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(OpenError(socketPath),
              QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: Das ist keine Datei, sondern ein Socket")
                  .arg(socketPath)
                  .toStdString());
    ::close(fd);

    // A missing file gets the system's own reason, in German because LANG was set first.
    const QString missing = AudioPath("fehlt.flac");
    EXPECT_EQ(OpenError(missing),
              QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden")
                  .arg(missing)
                  .toStdString());
}

// A 6-hour file opens with its exact length and reads at its end; one beyond 8 hours is refused.
// The files are sparse: a WAV header in front of a hole.
TEST(AudioFile, SixHoursOpenAndMoreThanEightAreRefused)
{
    UseGermanLocale();
    // The header file holds one silent 16-bit mono frame, so its last 2 bytes are sample data and
    // the 4 bytes before them hold the data chunk's size. Both size fields are rewritten
    // little-endian, the sample bytes are dropped, and the file is resized so that the data is a
    // hole of frames × 2 bytes.
    const auto sparseWav = [](const QString& name, int64_t frames) {
        const QString path = AudioPath(name);
        const QString header = WriteAudio(name + QStringLiteral(".head"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1,
                                          [](int64_t, int) { return 0.0f; });
        QByteArray bytes = ReadBytes(header);
        const auto dataBytes = static_cast<uint32_t>(frames * 2);
        // The RIFF size counts everything after the first 8 bytes: the header without its 2 sample
        // bytes, plus the data.
        const auto riffBytes = static_cast<uint32_t>(dataBytes + bytes.size() - 8 - 2);
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] = static_cast<char>(riffBytes >> (8 * i));
            bytes[bytes.size() - 6 + i] = static_cast<char>(dataBytes >> (8 * i));
        }
        bytes.chop(2);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        EXPECT_TRUE(file.resize(bytes.size() + dataBytes));
        return path;
    };
    // Six hours at 8000 Hz is 172,800,000 frames or 345,600,000 data bytes; nine hours is
    // 518,400,000 bytes, which still fits the 32-bit size fields.
    const int64_t sixHours = int64_t{6} * 3600 * 8000;
    TAudioFile six(sparseWav(QStringLiteral("six.wav"), sixHours));
    EXPECT_EQ(six.Frames(), sixHours);
    EXPECT_EQ(six.LengthMs(), int64_t{6} * 3600 * 1000);
    // From 100 frames before the end, a request for 200 frames gives exactly the 100 that are
    // left.
    six.Seek(sixHours - 100);
    std::vector<float> block(200, 1.0f);
    EXPECT_EQ(six.Read(block.data(), 200), 100);

    const QString nine = sparseWav(QStringLiteral("nine.wav"), int64_t{9} * 3600 * 8000);
    EXPECT_EQ(OpenError(nine),
              QStringLiteral("Die Audiodatei \"%1\" ist 9:00:00 Stunden lang; unterstützt werden Lieder bis zu "
                             "8:00:00 Stunden.")
                  .arg(nine)
                  .toStdString());
}

TEST(AudioFile, FilesThatCannotBeSongsGetAGermanMessage)
{
    UseGermanLocale();
    const QString text = WriteBytes(QStringLiteral("text.mp3"), QByteArray("Das ist kein Lied, nur ein Text.\n").repeated(40));
    const QString empty = WriteBytes(QStringLiteral("empty.wav"), QByteArray());
    // trim 0 0 leaves a well-formed WAV with no frames, unlike the empty file, which has no bytes
    // at all.
    const QString silent = Sox(QStringLiteral("zero.wav"), {"-n", "-r", "44100", "-c", "2", "-b", "16"}, {"trim", "0", "0"});
    // Nine channels and 4000 Hz lie just outside the limits that the messages state.
    const QString nine = SoxTone(QStringLiteral("ch9.wav"), 0.1, 440, 44100, 9);
    const QString slow = SoxTone(QStringLiteral("4k.wav"), 0.5, 440, 4000, 1);
    // Only the first 16 bytes of a RIFF header, so the file presents itself as a WAV but breaks
    // off before its format chunk ends.
    const QString headerOnly = WriteBytes(QStringLiteral("riff.wav"), QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    const struct {
        QString File;
        QString Message;
    } cases[] = {
        {text, QStringLiteral("Die Datei \"%1\" ist keine Audiodatei, die sich lesen lässt (WAV, FLAC, OGG Vorbis, OGG "
                              "Opus oder MP3).")
                   .arg(text)},
        {empty, QStringLiteral("Die Datei \"%1\" ist leer.").arg(empty)},
        {silent, QStringLiteral("Die Audiodatei \"%1\" enthält keine Audiodaten.").arg(silent)},
        {nine, QStringLiteral("Die Audiodatei \"%1\" hat 9 Kanäle; unterstützt werden 1 bis 8.").arg(nine)},
        {slow, QStringLiteral("Die Audiodatei \"%1\" hat eine Abtastrate von 4000 Hz; unterstützt werden 8000 bis "
                              "384000 Hz.")
                   .arg(slow)},
        {headerOnly, QStringLiteral("Die Audiodatei \"%1\" ist beschädigt und lässt sich nicht lesen.").arg(headerOnly)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenError(c.File), c.Message.toStdString());
}

// A FLAC file with a broken frame in its middle reads to its end: the broken stretch comes as
// silence, and everything behind it is the music at its own place.
TEST(AudioFile, ReadingGoesOnBehindABrokenFlacFrame)
{
    const QString wav = SoxTone("whole.wav", 10.0, 440, 44100, 2, 0.5, {"-b", "16"});
    const QString flac = Sox("whole.flac", {wav});
    QByteArray bytes = ReadBytes(flac);
    // 2000 bytes in the middle of the FLAC are scrambled by b × 7 + 13; the test expects this to
    // count as one damaged place.
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 2000; ++i)
        bytes[i] = static_cast<char>(bytes[i] * 7 + 13);
    const QString broken = WriteBytes(QStringLiteral("broken.flac"), bytes);

    // The WAV the FLAC was made from is the reference; FLAC from 16-bit input is lossless, so the
    // samples behind the damage must be equal, not just close.
    TAudioFile original(wav);
    const std::vector<float> expected = ReadAll(original);
    TAudioFile file(broken);
    EXPECT_EQ(file.Frames(), 441000);
    const std::vector<float> all = ReadAll(file);
    // The same sample count as the reference shows that the broken stretch is filled in, not
    // dropped, so later frames keep their places.
    ASSERT_EQ(all.size(), expected.size());
    EXPECT_EQ(file.DamagedPlaces(), 1);
    EXPECT_GT(file.DamagedFrames(), 0);
    EXPECT_LT(file.DamagedFrames(), 20000) << "only the broken stretch is lost";
    // The last two seconds are the music itself.
    for (size_t i = expected.size() - 2 * 88200; i < expected.size(); ++i)
        ASSERT_EQ(all[i], expected[i]) << "sample " << i;
}

// An MP3 with a stretch of rubbish between its frames: the decoder on its own stops there for
// good. Here it reads on behind it and says so when opening.
TEST(AudioFile, ReadingGoesOnBehindRubbishInAnMp3)
{
    UseGermanLocale();
    QByteArray bytes = ReadBytes(SoxTone("junk-source.mp3", 10.0, 440));
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 3000; ++i)
        bytes[i] = 0x55;
    const QString junk = WriteBytes(QStringLiteral("junk.mp3"), bytes);
    TAudioFile file(junk);
    EXPECT_EQ(file.Warnings(),
              QStringList{QStringLiteral("Die Audiodatei \"%1\" hat 1 beschädigte Stelle(n); sie werden übersprungen.").arg(junk)});
    const std::vector<float> all = ReadAll(file);
    EXPECT_EQ(static_cast<int64_t>(all.size()), file.Frames() * 2);
    // 441000 − 20 × 1152 = 417960: fewer than 20 MP3 frames of 1152 samples may go missing.
    EXPECT_GT(file.Frames(), 441000 - 20 * 1152) << "only the frames the rubbish replaced are missing";
    // The tone goes on behind the rubbish, up to the last second.
    double energy = 0;
    // Mean square over the last second minus its final 0.05 s: a sine of amplitude 0.5 gives 0.125
    // and silence gives 0, so a value above 0.05 means the tone is there.
    for (size_t i = all.size() - 88200; i < all.size() - 4410; ++i)
        energy += double{all[i]} * all[i];
    EXPECT_GT(energy / (88200 - 4410), 0.05);
}

// Files cut off at the end say so, and their length is where they really end.
TEST(AudioFile, CutOffFilesAreMeasuredToTheirRealEnd)
{
    UseGermanLocale();
    const struct {
        const char* Name;
        QString Source;
    } cases[] = {
        {"cut.mp3", SoxTone("cut-source.mp3", 10.0, 440)},
        {"cut.flac", SoxTone("cut-source.flac", 10.0, 440, 44100, 2, 0.5, {"-b", "16"})},
        {"cut.ogg", SoxTone("cut-source.ogg", 10.0, 440)},
        {"cut.wav", SoxTone("cut-source.wav", 10.0, 440, 44100, 2, 0.5, {"-b", "16"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = ReadBytes(c.Source);
        // Keeps 60% of the bytes plus one, so the cut falls inside the audio data, and the frames
        // must come out between 40% and 70% of 441000.
        const QString cut = WriteBytes(QString::fromLatin1(c.Name), bytes.left(bytes.size() * 6 / 10 + 1));
        TAudioFile file(cut);
        if (QString::fromLatin1(c.Name).endsWith(QStringLiteral(".wav"))) {
            EXPECT_TRUE(file.Warnings().isEmpty()) << "a WAV knows its real length from the file's size";
        } else {
            EXPECT_EQ(file.Warnings(),
                      QStringList{QStringLiteral("Die Audiodatei \"%1\" ist abgeschnitten: sie endet mitten in den "
                                                 "Audiodaten.")
                                      .arg(cut)});
        }
        EXPECT_GT(file.Frames(), 441000 * 4 / 10);
        EXPECT_LT(file.Frames(), 441000 * 7 / 10);
        const std::vector<float> all = ReadAll(file);
        // The read gives exactly the frames counted at open, so a cut file is measured to where
        // its data really ends.
        EXPECT_EQ(static_cast<int64_t>(all.size()), file.Frames() * 2);
    }
}

}  // namespace
}  // namespace kantiro::test
