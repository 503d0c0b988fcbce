// The decoder, the opener and the writers against real files from public projects.
#include "common/user_prompt.h"
#include "song_test_support.h"

#include "song/midi_error.h"
#include "document/document.h"
#include "song/song_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Lists the .mid and .kar files of the shared corpus folder as full paths, sorted by name. An
// empty list makes each test skip.
QStringList CorpusFiles()
{
    const QDir dir(SharedDir() + QStringLiteral("/corpus"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// Gives the whole file as bytes, or an empty string when it cannot be opened.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// What the file holds, read by a plain reader of its own: per track the channel messages,
// system-exclusive messages and meta events in file order, described as text.
struct TOracle {
    // Per source track, one text line per kept event in file order, in the form of Describe or
    // DescribeData.
    std::vector<std::vector<std::string>> Tracks;
    // Lyric meta texts from all tracks, kept apart because the decoder's lyrics are compared
    // through LyricEventsOf.
    std::vector<std::string> Lyrics;
};

// A channel message as text: the absolute tick, the status byte with its channel, then both data
// bytes, e.g. "480 ch 144 60 100".
std::string Describe(int32_t position, int command, int d1, int d2)
{
    return std::to_string(position) + " ch " + std::to_string(command) + " " + std::to_string(d1) + " " + std::to_string(d2);
}

// A sysex or meta event as text: the absolute tick, 240 for sysex or else the meta type, then the
// raw data bytes.
std::string DescribeData(int32_t position, int kind, const std::string& bytes)
{
    return std::to_string(position) + " data " + std::to_string(kind) + " " + bytes;
}

// Walks a Standard MIDI File: it takes the track count from header bytes 10 and 11, then reads
// each track chunk's events and sums their delta times into absolute ticks. It is only called on
// files the decoder accepted.
TOracle ReadWithOracle(const std::string& file)
{
    TOracle oracle;
    const auto* p = reinterpret_cast<const uint8_t*>(file.data());
    // Reads n bytes starting at offset at as a big-endian unsigned value.
    const auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | p[at + static_cast<size_t>(i)];
        return v;
    };
    const int format = static_cast<int>(be(8, 2));
    const int tracks = static_cast<int>(be(10, 2));
    size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        // A chunk is 4 type bytes, 4 length bytes, then the events, so end is where the next chunk
        // begins.
        const size_t end = at + 8 + be(at + 4, 4);
        at += 8;
        std::vector<std::string>& events = oracle.Tracks.emplace_back();
        int32_t position = 0;
        int running = 0;
        // A variable-length number gives seven bits per byte, most significant first, and a set
        // top bit means another byte follows. For example, 0x81 0x00 is 128.
        const auto varlen = [&] {
            uint32_t v = 0;
            uint8_t b;
            do {
                b = p[at++];
                v = v << 7 | (b & 0x7F);
            } while (b & 0x80);
            return v;
        };
        while (at < end) {
            position += static_cast<int32_t>(varlen());
            int status = p[at];
            // A data byte where a status belongs means running status: the previous channel status
            // applies and the byte is not consumed.
            if (status < 0x80)
                status = running;
            else
                ++at;
            if (status < 0xF0) {
                running = status;
                int d1 = p[at++];
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every
                // other channel message carries two.
                int d2 = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 0 : p[at++];
                if ((status & 0xF0) == 0x80) {  // the default setting stores note-offs as note-ons
                    status = 0x90 | (status & 0x0F);
                    d2 = 0;
                }
                // The second data byte is capped at 127, as the decoded values are expected to be.
                events.push_back(Describe(position, status, d1, d2 > 127 ? 127 : d2));
            } else if (status == 0xF0 || status == 0xF7) {
                // Only sysex that starts with F0 and has data is recorded. F7 packets are skipped,
                // but both kinds move past their bytes.
                const uint32_t n = varlen();
                if (status == 0xF0 && n > 0)
                    events.push_back(DescribeData(position, 0xF0, file.substr(at, n)));
                at += n;
            } else if (status == 0xFF) {
                const int type = p[at++];
                const uint32_t n = varlen();
                const std::string bytes = file.substr(at, n);
                at += n;
                // Non-empty metas of types 0x00 to 0x09 and the few listed types are kept, tempo
                // only with 3 bytes and time signature only with 4. The decoder is expected to
                // keep exactly these. End of track has no data and drops out.
                const bool kept = n > 0 && (type <= 0x09 || type == 0x4B || type == 0x54 || type == 0x59 || type == 0x7F ||
                                            (type == 0x51 && n == 3) || (type == 0x58 && n == 4));
                // Lyric texts go to their own list, not into the track.
                if (kept && type == 0x05)
                    oracle.Lyrics.push_back(bytes);
                else if (kept)
                    events.push_back(DescribeData(position, type, bytes));
            }
        }
    }
    (void)format;
    return oracle;
}

// Describes a decoded track in the oracle's text form. End of track is left out, since the oracle
// never records it, and sysex gets kind 0xF0 as in the file.
std::vector<std::string> DecodedEvents(const TMyTrack& track)
{
    std::vector<std::string> events;
    for (PtrMidiEvent e : EventsOf(track)) {
        if (e->IsEndOfTrack())
            continue;
        if (e->DType == kDTypeChannel)
            events.push_back(Describe(e->Position, e->Command, e->Value[0], e->Value[1]));
        else
            events.push_back(DescribeData(e->Position, e->Command == kCommandSysEx ? 0xF0 : e->MType, e->Meta));
    }
    return events;
}

// The source tracks' events in position order, ties in track order.
std::vector<std::string> MergedSourceEvents(const TSong& song)
{
    // Each decoded event is paired with its tick, with the tracks taken in order.
    std::vector<std::pair<int32_t, std::string>> described;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        const auto events = DecodedEvents(song.MidiTrack[static_cast<size_t>(t)]);
        const auto list = EventsOf(song.MidiTrack[static_cast<size_t>(t)]);
        for (size_t i = 0; i < events.size(); ++i)
            described.emplace_back(list[i]->Position, events[i]);
    }
    // stable_sort keeps the order of appending among equal ticks, so at tick 0 all of track 0's
    // events come before track 1's.
    std::stable_sort(described.begin(), described.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> merged;
    for (const auto& [position, text] : described)
        merged.push_back(text);
    return merged;
}

// Shows nothing and answers no to every question, so Open runs without anyone to answer.
class SilentPrompt : public IUserPrompt {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return false; }
};

}  // namespace

// Each file either loads with an empty error or fails with a message beginning "Fehler". More than
// half of the corpus must load, so a decoder that refuses every file fails.
TEST(Corpus, EveryFileOpensOrFailsWithItsMessage)
{
    const QStringList files = CorpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "corpus absent";
    int opened = 0;
    for (const QString& path : files) {
        TDocument document;
        const TSong& song = document.Song;
        SilentPrompt prompt;
        const TOpenResult result = document.Open(path, prompt);
        EXPECT_EQ(result.Loaded, result.Error.isEmpty()) << path.toStdString();
        // The song's own flag must agree with the result of Open.
        EXPECT_EQ(song.MidiFileLoaded, result.Loaded);
        opened += result.Loaded;
        if (!result.Loaded) {
            EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Fehler"))) << path.toStdString() << ": "
                                                                          << result.Error.toStdString();
        }
    }
    EXPECT_GT(opened, files.size() / 2);
}

// Files the decoder refuses are skipped here; the opening test covers them.
TEST(Corpus, DecodedEventsMatchWhatTheFileHolds)
{
    const QStringList files = CorpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "corpus absent";
    for (const QString& path : files) {
        const std::string bytes = ReadAll(path);
        TSong song;
        try {
            DecodeMidiBytes(song, bytes, TSettings());
        } catch (const EMidiError&) {
            continue;
        }
        SCOPED_TRACE(path.toStdString());
        const TOracle oracle = ReadWithOracle(bytes);
        // The decoder must make one source track per chunk the oracle read.
        ASSERT_EQ(oracle.Tracks.size(), song.NumberOfSourceTracks);
        for (size_t t = 0; t < oracle.Tracks.size(); ++t)
            EXPECT_EQ(DecodedEvents(song.MidiTrack[t]), oracle.Tracks[t]) << "track " << t;
        std::vector<std::string> lyrics;
        for (const auto& [position, text] : LyricEventsOf(song))
            lyrics.push_back(text);
        // Only one extra lyric at the end is forgiven: the closing line break. Any other
        // difference fails.
        if (lyrics.size() == oracle.Lyrics.size() + 1)
            lyrics.pop_back();  // the closing line break the decoder adds
        EXPECT_EQ(lyrics, oracle.Lyrics);
    }
}

// Saves each loaded song in its own format, opens it again and compares events and lyrics. A
// second save of the reopened song must give the same bytes as the first, so one round trip
// reaches a stable file.
TEST(Corpus, SavingAndOpeningAgainKeepsEventsAndLyricsAndSavesIdenticalBytes)
{
    const QStringList files = CorpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "corpus absent";
    QTemporaryDir dir;
    SilentPrompt prompt;
    for (const QString& path : files) {
        TDocument document;
        TSong& song = document.Song;
        if (!document.Open(path, prompt).Loaded)
            continue;
        SCOPED_TRACE(path.toStdString());
        const TSaveOptions options;
        const QString first = dir.filePath(QStringLiteral("first.mid"));
        const QString second = dir.filePath(QStringLiteral("second.mid"));
        const auto save = [&](const TSong& s, const QString& target) {
            if (s.MidiFileFormat == 0)
                SaveToFileFormat0(s, target, options);
            else
                SaveToFileFormat1(s, target, options);
        };
        save(song, first);
        TDocument againDocument;
        TSong& again = againDocument.Song;
        ASSERT_TRUE(againDocument.Open(first, prompt).Loaded);
        // A format 0 song read from several chunks comes back as one chunk, which must hold the
        // source tracks' events merged by tick.
        if (song.MidiFileFormat == 0 && song.NumberOfSourceTracks > 1) {
            // A format 0 file with several chunks is written as the one chunk format 0 has.
            ASSERT_EQ(again.NumberOfSourceTracks, 1);
            EXPECT_EQ(DecodedEvents(again.MidiTrack[0]), MergedSourceEvents(song));
        } else {
            ASSERT_EQ(again.TrackCount(), song.TrackCount());
            for (int t = 0; t < song.TrackCount(); ++t)
                EXPECT_EQ(DecodedEvents(again.MidiTrack[static_cast<size_t>(t)]),
                          DecodedEvents(song.MidiTrack[static_cast<size_t>(t)]))
                    << "track " << t;
        }
        // The lyrics must come back with the same positions and texts.
        EXPECT_EQ(LyricEventsOf(again), LyricEventsOf(song));
        save(again, second);
        // Both saves are compared byte for byte.
        EXPECT_EQ(ReadAll(second), ReadAll(first));
    }
}

// Only format 1 songs are converted. After the round trip through format 0, the song length and
// the first tempo must be unchanged.
TEST(Corpus, ConvertedToFormatZeroEverySongKeepsItsTiming)
{
    // Tempo events of any track count, so merging the tracks changes no event's time.
    const QStringList files = CorpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "corpus absent";
    QTemporaryDir dir;
    SilentPrompt prompt;
    const QString converted = dir.filePath(QStringLiteral("format0.mid"));
    for (const QString& path : files) {
        TDocument document;
        if (!document.Open(path, prompt).Loaded || document.Song.MidiFileFormat != 1)
            continue;
        SCOPED_TRACE(path.toStdString());
        // The second argument picks format 0 for the written file.
        document.Save(converted, 0);
        TDocument again;
        ASSERT_TRUE(again.Open(converted, prompt).Loaded);
        EXPECT_EQ(again.Song.SongLength, document.Song.SongLength);
        EXPECT_EQ(again.Song.TempoArray[0].Tempo, document.Song.TempoArray[0].Tempo);
    }
}
