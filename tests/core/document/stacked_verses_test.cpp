// Songs whose verses stand in tracks of their own, as notation programs write them: saving,
// opening and saving again keeps every other verse in its track exactly as it came, the words
// shown stay the same, and the saved bytes settle at the first save. In format 0 the other
// verses stay apart from the lyrics.
#include "common/fake_prompt.h"
#include "common/qstring_printer.h"
#include "lyrics/lyrics_song_support.h"
#include "song/midi_builder.h"
#include "song/smf_events.h"

#include "document/document.h"
#include "song/song_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kantiro;
using namespace kantiro::test;

namespace {

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
}

// One verse track: its name and syllables, one per note of the melody (the verse may end early).
struct TVerseTrack {
    std::string Name;
    std::vector<std::string> Syllables;
    bool Notes = true;            // the track plays the melody under its words
    bool LyricAfterNote = false;  // on a tick, the syllable follows the note-on
    bool Doubled = false;         // every syllable twice
};

constexpr uint32_t kNotes = 24;

// A format 1 song: a conductor track, a melody of kNotes quarter notes when no verse track
// plays it, then the verse tracks. Every track ends on the same tick.
std::string NotationSong(const std::vector<TVerseTrack>& verses)
{
    const uint32_t end = kNotes * 480 + 480;
    std::vector<std::string> chunks{TTrackBytes().Meta(0, 0x03, "Lied").Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(end).Chunk()};
    uint32_t now = 0;
    const auto at = [&now](uint32_t tick) {
        const uint32_t delta = tick - now;
        now = tick;
        return delta;
    };
    if (std::none_of(verses.begin(), verses.end(), [](const TVerseTrack& v) { return v.Notes; })) {
        TTrackBytes melody;
        now = 0;
        melody.Meta(0, 0x03, "Melodie");
        for (uint32_t i = 0; i < kNotes; ++i)
            melody.Event(at(i * 480), {0x90, 60, 90}).Event(at(i * 480 + 400), {0x90, 60, 0});
        chunks.push_back(melody.End(at(end)).Chunk());
    }
    for (size_t v = 0; v < verses.size(); ++v) {
        const TVerseTrack& verse = verses[v];
        const int channel = static_cast<int>(v % 15);
        TTrackBytes track;
        now = 0;
        track.Meta(0, 0x03, verse.Name);
        for (uint32_t i = 0; i < kNotes; ++i) {
            const auto lyric = [&] {
                for (int k = 0; i < verse.Syllables.size() && k < (verse.Doubled ? 2 : 1); ++k)
                    track.Lyric(at(i * 480), verse.Syllables[i]);
            };
            if (!verse.LyricAfterNote)
                lyric();
            if (verse.Notes)
                track.Event(at(i * 480), {0x90 | channel, static_cast<int>(60 + i % 5), 90});
            if (verse.LyricAfterNote)
                lyric();
            if (verse.Notes)
                track.Event(at(i * 480 + 400), {0x90 | channel, static_cast<int>(60 + i % 5), 0});
        }
        chunks.push_back(track.End(at(end)).Chunk());
    }
    return SmfFile(1, 480, chunks);
}

const std::vector<std::string> kFirst{"Al", "le", "mei", "ne", "Ent", "chen", "schwim", "men", "auf", "dem", "See,",
                                      "schwim", "men", "auf", "dem", "See,", "K\xC3\xB6pf", "chen", "in", "das", "Was", "ser,",
                                      "Schw\xC3\xA4nz", "chen"};
const std::vector<std::string> kSecond{"Al", "le", "mei", "ne", "T\xC3\xA4ub", "chen", "gur", "ren", "auf", "dem", "Dach,",
                                       "gur", "ren", "auf", "dem", "Dach,", "fliegt", "eins", "in", "die", "L\xC3\xBC" "f", "te,",
                                       "fliegt", "eins"};
const std::vector<std::string> kThird{"Al", "le", "mei", "ne", "H\xC3\xBCh", "ner", "schar", "ren", "in", "dem", "Stroh,"};

std::vector<std::string> Part(const std::vector<std::string>& syllables, size_t count)
{
    return {syllables.begin(), syllables.begin() + static_cast<std::ptrdiff_t>(std::min(count, syllables.size()))};
}

// The lyric events of the given tracks of a file, as (tick, bytes), in tick order.
std::vector<std::pair<int64_t, std::string>> VerseWords(const std::vector<AFileTrack>& tracks, const std::vector<int>& verses, int metaType)
{
    std::vector<std::pair<int64_t, std::string>> words;
    for (int t : verses)
        for (const TFileEvent& e : tracks[static_cast<size_t>(t)])
            if (e.MetaType == metaType)
                words.emplace_back(e.Tick, e.Data);
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return words;
}

// Opens the song (after `change`, the lines it shows are the reference), saves it three times in
// each format, each time opening what was saved, and compares the verse tracks event by event
// with the original file.
void ExpectVersesKeptThroughSaving(const QString& song, const std::vector<int>& expectedOthers,
                                   const std::function<void(TDocument&)>& change = {})
{
    QTemporaryDir dir;
    TFakePrompt prompt;
    TDocument document;
    ASSERT_TRUE(document.Open(song, prompt).Loaded);
    ASSERT_EQ(document.Song.OtherVerseTracks, expectedOthers);
    if (change)
        change(document);
    const TLines shown = LinesOf(document.Song);
    const std::vector<AFileTrack> original = FileTracks(ReadBytes(song));

    for (int format : {1, 0}) {
        SCOPED_TRACE("format " + std::to_string(format));
        TDocument current;
        ASSERT_TRUE(current.Open(song, prompt).Loaded);
        if (change)
            change(current);
        std::string previous;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("save " + std::to_string(round));
            const QString saved = dir.filePath(QStringLiteral("f%1-%2.mid").arg(format).arg(round));
            current.Save(saved, format);
            const std::string bytes = ReadBytes(saved);
            const std::vector<AFileTrack> tracks = FileTracks(bytes);
            if (format == 1) {
                ASSERT_EQ(tracks.size(), original.size());
                for (int t : expectedOthers)
                    EXPECT_EQ(tracks[static_cast<size_t>(t)], original[static_cast<size_t>(t)]) << "verse track " << t;
            } else {
                // The one track holds every other verse's words as text events, none as lyrics.
                ASSERT_EQ(tracks.size(), 1u);
                EXPECT_EQ(VerseWords(tracks, {0}, 0x01), VerseWords(original, expectedOthers, 0x05));
            }
            if (round > 1) {
                EXPECT_TRUE(bytes == previous) << "a further save changed the file";
            }
            previous = bytes;
            TDocument again;
            ASSERT_TRUE(again.Open(saved, prompt).Loaded);
            EXPECT_EQ(LinesOf(again.Song), shown);
            EXPECT_EQ(again.Song.OtherVerseTracks, format == 1 ? expectedOthers : std::vector<int>());
            std::swap(current.Song, again.Song);
            current.SaveFormat = format;
        }
    }
}

}  // namespace

TEST(StackedVerses, EveryVerseStaysInItsTrackThroughSavingInBothFormats)
{
    QTemporaryDir dir;
    const struct {
        const char* What;
        std::vector<TVerseTrack> Verses;
        std::vector<int> Others;  // tracks counted with the conductor track (and a melody of its own)
        std::function<void(TDocument&)> Change;
    } cases[] = {
        {"second verse shorter than the first", {{"Stimme", kFirst}, {"Stimme", Part(kSecond, 8)}}, {2}, {}},
        {"three verses, the one named first last, syllables after their notes",
         {{"Strophe 2", kSecond, true, true}, {"Strophe 3", kThird, true, true}, {"Strophe 1", kFirst, true, true}},
         {1, 2},
         {}},
        {"doubled lyric events", {{"Sopran", kFirst, true, false, true}, {"Sopran", kSecond, true, false, true}}, {2}, {}},
        {"words in tracks without notes", {{"Vers 1", kFirst, false}, {"Vers 2", kSecond, false}, {"Vers 3", Part(kThird, 5), false}}, {3, 4}, {}},
        {"first verse moved before saving", {{"Stimme", kFirst}, {"Stimme", kSecond}}, {2},
         [](TDocument& document) {
             TFakePrompt prompt;
             document.ApplyLyricsOffset(350, prompt);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectVersesKeptThroughSaving(WriteBytes(dir, QStringLiteral("lied%1.mid").arg(++n), NotationSong(c.Verses)), c.Others, c.Change);
    }
}

TEST(StackedVerses, CorpusSongsWithVersesInTracksOfTheirOwnKeepThemThroughSaving)
{
    const QString corpus = SharedDir() + QStringLiteral("/corpus/");
    if (!QFileInfo::exists(corpus))
        GTEST_SKIP() << "corpus absent";
    int songs = 0;
    for (const QFileInfo& file : QDir(corpus).entryInfoList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files, QDir::Name)) {
        TDocument document;
        TFakePrompt prompt;
        if (!document.Open(file.absoluteFilePath(), prompt).Loaded || document.Song.OtherVerseTracks.empty())
            continue;
        SCOPED_TRACE(file.fileName().toStdString());
        ++songs;
        ExpectVersesKeptThroughSaving(file.absoluteFilePath(), document.Song.OtherVerseTracks);
    }
    if (songs == 0)
        GTEST_SKIP() << "no corpus song has verses in tracks of their own";
}
