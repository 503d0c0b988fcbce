// Lines placed on the melody: the alignment on its own, the melody part, and the whole step on
// small songs built here with a known answer.
#include "common/qstring_printer.h"
#include "lyrics/lyrics_song_support.h"

#include "lyrics/timing/melody_alignment.h"
#include "lyrics/timing/melody_timing.h"

#include <gtest/gtest.h>

#include <array>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Ticks per quarter note. The same value is the SMF division and the argument passed to
// AlignLinesToNotes.
constexpr int32_t kBeat = 480;

// A melody of phrases: per phrase its note count, each note a quarter long, with `rest` beats
// of silence after each phrase, after `intro` notes and a rest of two beats.
ANotes Phrases(const std::vector<int>& phrases, int intro = 0, double rest = 1.0)
{
    // Intro notes are eighths and phrase notes quarters. For example, Phrases({3, 3}, 2) puts
    // intro notes at ticks 0 and 240, jumps to 1440, plays ticks 1440 to 2400, rests, and starts
    // phrase two at note index 5.
    ANotes notes;
    int32_t tick = 0;
    // Each note starts where the previous one ended and gets key 60, so only the rests separate
    // phrases.
    const auto note = [&](int32_t length) {
        notes.push_back({tick, tick + length, 60, 0});
        tick += length;
    };
    for (int i = 0; i < intro; ++i)
        note(kBeat / 2);
    tick += intro > 0 ? 2 * kBeat : 0;
    for (int count : phrases) {
        for (int i = 0; i < count; ++i)
            note(kBeat);
        // The rest also follows the last phrase.
        tick += static_cast<int32_t>(rest * kBeat);
    }
    return notes;
}

}  // namespace

// Starts are indices into the notes, not ticks.
TEST(MelodyAlignment, LinesStartWhereTheirPhrasesStart)
{
    struct TCase {
        const char* What;
        std::vector<int> Syllables;
        ANotes Notes;
        std::vector<int> Starts;
    };
    // With melismas, starts follow the phrase note counts (0, 5, 7) rather than the syllables. In
    // the miscounted case, the rest overrides a line of 4 syllables sung on 3 notes. With no rest,
    // the split inside a phrase is taken from the syllable count, which gives 3 and then 6.
    const TCase cases[] = {
        {"one syllable a note", {3, 2, 4}, Phrases({3, 2, 4}), {0, 3, 5}},
        {"melismas: more notes than syllables", {3, 2, 4}, Phrases({5, 2, 6}), {0, 5, 7}},
        {"a miscounted line is caught by the rest", {4, 2, 4}, Phrases({3, 2, 4}), {0, 3, 5}},
        {"a short intro on the melody stays unsung", {3, 3}, Phrases({3, 3}, 2), {2, 5}},
        {"two lines in one phrase without a rest", {3, 3, 2}, Phrases({6, 2}), {0, 3, 6}},
        {"short rests count as well", {2, 2}, Phrases({2, 2}, 0, 0.5), {0, 2}},
    };
    // c.What names the failing case in the message.
    for (const TCase& c : cases)
        EXPECT_EQ(AlignLinesToNotes(c.Syllables, c.Notes, kBeat), c.Starts) << c.What;
}

TEST(MelodyAlignment, GivesUpWhenTheMelodyCannotCarryTheLines)
{
    // Three lines cannot start on three distinct notes when there are only two.
    EXPECT_TRUE(AlignLinesToNotes({2, 2, 2}, Phrases({2}), kBeat).empty()) << "fewer notes than lines";
    EXPECT_TRUE(AlignLinesToNotes({}, Phrases({2}), kBeat).empty());
    const std::vector<int> many(3000, 4);
    // There are 3000 lines and 3000 notes, one phrase per line. This could align, but its size
    // must make the function return empty.
    EXPECT_TRUE(AlignLinesToNotes(many, Phrases(std::vector<int>(750, 4)), kBeat).empty()) << "beyond the cap";
}

namespace {

// A format 1 song: a conductor, then parts of name, channel and notes (key, start beat, beats).
struct TPart {
    std::string Name;
    int Channel;
    // Tuples of key, start in beats and length in beats. Ticks come from multiplying by kBeat.
    std::vector<std::tuple<int, double, double>> Notes;
};

// Writes one MTrk chunk holding a track name meta event (type 0x03) and one note-on per note start
// and end. A note-on with velocity 0 serves as the note-off.
std::string PartChunk(const TPart& part)
{
    TTrackBytes track;
    track.Meta(0, 0x03, part.Name);
    // Note-ons and note-offs in time order.
    std::vector<std::tuple<int32_t, int, int>> events;  // tick, key, velocity
    for (const auto& [key, start, beats] : part.Notes) {
        events.emplace_back(static_cast<int32_t>(start * kBeat), key, 100);
        events.emplace_back(static_cast<int32_t>((start + beats) * kBeat), key, 0);
    }
    // At equal ticks, velocity 0 sorts before 100. A note that ends where a note of the same key
    // starts, like key 74 at beats 9 and 10 in kMelody, is therefore closed before it is reopened.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<2>(a) < std::get<2>(b);
    });
    int32_t tick = 0;
    // Event times are stored as deltas from the previous event.
    for (const auto& [at, key, velocity] : events) {
        track.Event(static_cast<uint32_t>(at - tick), {0x90 | part.Channel, key, velocity});
        tick = at;
    }
    return track.End(kBeat).Chunk();
}

void MakeSong(TSong& song, const std::vector<TPart>& parts, const QStringList& lines)
{
    // The conductor track comes first and holds only a tempo meta event (type 0x51). Part i
    // therefore becomes track i+1, which is why the tests expect track 2 for the second part.
    std::vector<std::string> chunks{TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0).Chunk()};
    for (const TPart& part : parts)
        chunks.push_back(PartChunk(part));
    DecodeWithTimeMap(song, SmfFile(1, kBeat, chunks));
    song.MidiFileLoaded = true;
    song.LyricsArray.clear();
    for (const QString& text : lines) {
        TLyrics line;
        // Every line starts at the last song position, so any placement shows up as a change.
        line.SongPosition = song.MaxSongPosition - 1;
        line.Text = text;
        song.LyricsArray.push_back(line);
    }
    // The element count is kept equal to the array size.
    song.LyricsArrayElements = static_cast<int32_t>(lines.size());
}

// A melody of two phrases ("Al-le mei-ne Ent-chen" / "schwim-men auf dem See") starting at
// beat 4, with chords beside it.
const TPart kMelody{"Gesang", 3, {{67, 4, 1}, {69, 5, 1}, {71, 6, 1}, {72, 7, 1}, {74, 8, 1}, {74, 9, 1},
                                   {76, 12, 1}, {76, 13, 1}, {76, 14, 1}, {76, 15, 1}, {74, 16, 2}}};
// These notes are three at a time on beat 0, 4, 8 and 12, the onsets that the named-chords test
// checks.
const TPart kChords{"Piano", 0, {{48, 0, 4}, {52, 0, 4}, {55, 0, 4}, {48, 4, 4}, {52, 4, 4}, {55, 4, 4},
                                  {50, 8, 4}, {53, 8, 4}, {57, 8, 4}, {48, 12, 6}, {52, 12, 6}}};
// The name contains "Melody", but the notes are on channel 9, the General MIDI percussion channel.
// Tests expect this part never to be counted as a melody part.
const TPart kDrums{"Melody drums", 9, {{36, 0, 1}, {38, 1, 1}, {36, 2, 1}, {38, 3, 1}, {36, 4, 1}, {38, 5, 1},
                                        {36, 6, 1}, {38, 7, 1}, {36, 8, 1}, {38, 9, 1}, {36, 10, 1}, {38, 11, 1},
                                        {36, 12, 1}, {38, 13, 1}, {36, 14, 1}, {38, 15, 1}, {36, 16, 1}}};

}  // namespace

TEST(MelodyTiming, SungLinesGoToTheirFirstNoteAndTheOthersStepUpToThem)
{
    TSong song;
    // Phrase one of kMelody plays beats 4 to 9 and phrase two starts at beat 12. Only the two sung
    // lines can follow the melody.
    MakeSong(song, {kChords, kMelody, kDrums},
             {"Strophe:", "C   F", "Alle meine Entchen", "", "G   C", "schwimmen auf dem See", "...", "Refrain:"});
    const TMelodyTiming timing = PlaceLinesOnMelody(song, TSettings(), std::nullopt);
    ASSERT_TRUE(timing.Applied) << timing.Error.toStdString();
    ASSERT_TRUE(timing.Melody);
    EXPECT_EQ(timing.Melody->Track, 2);
    EXPECT_EQ(timing.Melody->Channel, 3);
    EXPECT_TRUE(timing.ByMelody);
    const int32_t first = 4 * kBeat, second = 12 * kBeat;
    // Each sung line sits on its phrase's first note. The not-sung lines before it step back 4
    // ticks each, and those after the last sung line step forward 4 ticks each. The blank line
    // takes the slot before the next sung line's chord line.
    const std::vector<int32_t> expected{first - 8, first - 4, first, second - 8, second - 4, second, second + 4, second + 8};
    std::vector<int32_t> ticks, positions;
    std::vector<TLineKind> kinds;
    for (size_t i = 0; i < timing.Lines.size(); ++i) {
        ticks.push_back(timing.Lines[i].Tick);
        positions.push_back(song.LyricsArray[i].SongPosition);
        kinds.push_back(timing.Lines[i].Kind);
    }
    EXPECT_EQ(ticks, expected);
    // Placement writes the same ticks into the song's lines, not only into the result.
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(kinds, (std::vector<TLineKind>{TLineKind::Info, TLineKind::Chord, TLineKind::Sung, TLineKind::Blank,
                                             TLineKind::Chord, TLineKind::Sung, TLineKind::Unsung, TLineKind::Info}));
    // Al-le mei-ne Ent-chen counts as six syllables.
    EXPECT_EQ(timing.Lines[2].Syllables, 6);
    EXPECT_TRUE(song.TimingChanged);
    EXPECT_EQ(song.LyricsArray[2].Text, QStringLiteral("Alle meine Entchen"));
}

TEST(MelodyTiming, NamedPartsWinAndWithoutMelodyTheLinesSpreadBySyllables)
{
    // The chords named as the melody: every line on a chord's onset.
    TSong named;
    MakeSong(named, {kChords, kMelody}, {"Alle meine", "Entchen"});
    // Track 1 channel 0 is kChords, so every line tick must fall on a multiple of four beats.
    const TMelodyTiming onChords = PlaceLinesOnMelody(named, TSettings(), TMelodyChoice{1, 0});
    ASSERT_TRUE(onChords.Applied);
    EXPECT_EQ(onChords.Melody->Name, QStringLiteral("Piano"));
    for (const TLineTiming& line : onChords.Lines)
        EXPECT_EQ(line.Tick % (4 * kBeat), 0);

    // A named part without notes changes nothing.
    for (const TMelodyChoice choice : {TMelodyChoice{1, 5}, TMelodyChoice{7, -1}, TMelodyChoice{0, -1}}) {
        const TMelodyTiming failed = PlaceLinesOnMelody(named, TSettings(), choice);
        EXPECT_FALSE(failed.Applied);
        EXPECT_FALSE(failed.Error.isEmpty());
        EXPECT_EQ(named.LyricsArray[0].SongPosition, onChords.Lines[0].Tick);
    }

    // Drums only: no melody, the lines spread over the music by their syllables (2 : 2 : 4).
    TSong drums;
    // The hyphens give 2, 2 and 4 syllables of 8. Line starts are therefore 0, 2/8 and 4/8 of the
    // song, that is 0, end/4 and end/2.
    MakeSong(drums, {kDrums}, {"Al-le", "mei-ne", "Ent-chen schwim-men"});
    const TMelodyTiming spread = PlaceLinesOnMelody(drums, TSettings(), std::nullopt);
    ASSERT_TRUE(spread.Applied);
    EXPECT_FALSE(spread.Melody);
    EXPECT_FALSE(spread.ByMelody);
    const int32_t end = drums.MaxSongPosition - 1;  // no part but drums: the whole song
    EXPECT_EQ(spread.Lines[0].Tick, 0);
    EXPECT_EQ(spread.Lines[1].Tick, end / 4);
    EXPECT_EQ(spread.Lines[2].Tick, end / 2);

    // No notes at all, and no text.
    TSong silent;
    MakeSong(silent, {}, {"Alle meine Entchen", "schwimmen"});
    // Notes are not required; text alone still counts as applied.
    EXPECT_TRUE(PlaceLinesOnMelody(silent, TSettings(), std::nullopt).Applied);
    TSong empty;
    MakeSong(empty, {kMelody}, {});
    const TMelodyTiming none = PlaceLinesOnMelody(empty, TSettings(), std::nullopt);
    EXPECT_FALSE(none.Applied);
    EXPECT_EQ(none.Error, QStringLiteral("Das Lied hat keinen Text."));
}

TEST(MelodyTiming, MoreLinesThanNotesAndHugeMelodiesStayBounded)
{
    TSong song;
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines.append(QStringLiteral("Zeile %1 la la").arg(i));
    // 5000 lines against kMelody's 11 notes cannot go by the melody. The fallback must still give
    // ticks that never decrease.
    MakeSong(song, {kMelody}, lines);
    const TMelodyTiming timing = PlaceLinesOnMelody(song, TSettings(), std::nullopt);
    ASSERT_TRUE(timing.Applied);
    EXPECT_FALSE(timing.ByMelody);
    for (size_t i = 1; i < timing.Lines.size(); ++i)
        ASSERT_GE(timing.Lines[i].Tick, timing.Lines[i - 1].Tick);

    TPart busy{"Melody", 0, {}};
    // 20000 sixteenth notes cycling through twelve keys. With only two lines, this must still be
    // placed by the melody.
    for (int i = 0; i < 20000; ++i)
        busy.Notes.emplace_back(60 + i % 12, i * 0.25, 0.25);
    TSong big;
    MakeSong(big, {busy}, {"Alle meine Entchen", "schwimmen auf dem See"});
    const TMelodyTiming onBusy = PlaceLinesOnMelody(big, TSettings(), std::nullopt);
    ASSERT_TRUE(onBusy.Applied);
    EXPECT_TRUE(onBusy.ByMelody);
}

TEST(MelodyParts, TheGuessReadsNamesChannelsAndHowThePartIsPlayed)
{
    TSong song;
    TPart piano{"Klavier", 0, {}};
    TPart voice{"Singstimme", 1, {}};
    TPart bass{"Bass", 3, {}};
    // The piano plays three-note chords each beat. The voice plays one note at a time in a middle
    // range, and the bass the same shape two octaves lower.
    for (int i = 0; i < 32; ++i) {
        piano.Notes.insert(piano.Notes.end(), {{60, i, 1}, {64, i, 1}, {67, i, 1}});
        voice.Notes.emplace_back(64 + i % 5, i, 1);
        bass.Notes.emplace_back(36 + i % 5, i, 1);
    }
    TPart drums = kDrums;
    MakeSong(song, {piano, voice, bass, drums}, {});
    const AMelodyParts parts = MelodyParts(song);
    ASSERT_EQ(parts.size(), 3u) << "drums are no melody";
    EXPECT_EQ(parts[1].Name, QStringLiteral("Singstimme"));
    EXPECT_EQ(parts[1].Channel, 1);
    EXPECT_EQ(parts[1].NoteCount, 32);
    // No program change is written, so the instrument is the name of General MIDI program 0.
    EXPECT_EQ(parts[1].Instrument, QStringLiteral("Acoustic Grand Piano"));
    EXPECT_EQ(GuessMelodyPart(parts)->Track, 2);

    // Without names: the single-voiced part in the singing range on channel 4.
    for (TPart* part : {&piano, &voice, &bass})
        part->Name = "Track";
    TSong unnamed;
    voice.Channel = 3;
    bass.Channel = 1;
    // The voice moves to track 3 and channel 3. With all names equal, only range, channel and
    // one-note-at-a-time playing can pick it.
    MakeSong(unnamed, {piano, bass, voice}, {});
    EXPECT_EQ(GuessMelodyPart(MelodyParts(unnamed))->Track, 3);

    // A part of a few notes is no melody.
    TSong sparse;
    // Two notes are too few to count as a melody.
    MakeSong(sparse, {TPart{"Melody", 0, {{60, 0, 1}, {62, 1, 1}}}}, {});
    EXPECT_FALSE(GuessMelodyPart(MelodyParts(sparse)));
}

TEST(MelodyTiming, TheMelodyIsThePartWhoseNotesCarryTheText)
{
    // An accompaniment generator's broken chords: one note at a time in the singing range, many
    // more notes than the melody, no name that tells either apart.
    TPart melody{"Track", 0, kMelody.Notes};
    TPart arpeggio{"Track", 1, {}};
    // 40 eighth notes cycling 60, 64, 67, 72 over beats 0 to 19.5.
    for (int i = 0; i < 40; ++i)
        arpeggio.Notes.emplace_back(std::array{60, 64, 67, 72}[static_cast<size_t>(i % 4)], i * 0.5, 0.5);
    TSong song;
    MakeSong(song, {arpeggio, melody}, {"Alle meine Entchen", "schwimmen auf dem See"});
    // From the part's features alone, the guess takes the arpeggio on track 1. Placement must then
    // prefer track 2, whose notes fit the two lines.
    ASSERT_EQ(GuessMelodyPart(MelodyParts(song))->Track, 1) << "the signs alone take the busy part";
    const TMelodyTiming timing = PlaceLinesOnMelody(song, TSettings(), std::nullopt);
    ASSERT_TRUE(timing.Applied);
    ASSERT_TRUE(timing.Melody);
    EXPECT_EQ(timing.Melody->Track, 2);
    EXPECT_TRUE(timing.ByMelody);
    // The second line lands on the melody's second phrase at beat 12.
    EXPECT_EQ(timing.Lines[1].Tick, 12 * kBeat);
    EXPECT_EQ(ChooseMelodyPart(song, TSettings())->Track, 2) << "the dialog offers the same part";
}

TEST(MelodyParts, ChordsAreNoMelodyWhileAnotherPartHasNotes)
{
    TPart chords{"Track", 0, {}};
    TPart strummed{"Track", 2, {}};
    // The chord part's notes start together. The strum's notes start 0.05 beat apart but last 0.9
    // beat, so they still sound together and must also count as chordal.
    for (int i = 0; i < 48; ++i) {
        chords.Notes.insert(chords.Notes.end(), {{60, i, 1}, {64, i, 1}, {67, i, 1}});
        // A strum: the strings start one after another and ring together.
        for (int string = 0; string < 4; ++string)
            strummed.Notes.emplace_back(55 + 4 * string, i + 0.05 * string, 0.9);
    }
    // The tune doubled in octaves: two notes at once, but one line.
    TPart tune{"Track", 1, {}};
    for (int i = 0; i < 12; ++i)
        tune.Notes.insert(tune.Notes.end(), {{64 + i % 3, 4 * i, 1}, {76 + i % 3, 4 * i, 1}});
    TSong song;
    MakeSong(song, {chords, strummed, tune}, {});
    const AMelodyParts parts = MelodyParts(song);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[0].Chordal);
    EXPECT_TRUE(parts[1].Chordal);
    EXPECT_FALSE(parts[2].Chordal);
    const AMelodyParts candidates = MelodyCandidates(parts, 4);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].Track, 3);
    EXPECT_EQ(GuessMelodyPart(parts)->Track, 3);

    TSong chordsOnly;
    MakeSong(chordsOnly, {chords}, {});
    // With no other part having notes, a chordal part is still returned.
    EXPECT_EQ(GuessMelodyPart(MelodyParts(chordsOnly))->Track, 1) << "a song of chords alone still has a part";
}

TEST(MelodyTiming, LongLinesOnALongMelodyAreSpreadAndTheMethodSaysWhy)
{
    // Few lines, but each holds so many syllables that every line weighs hundreds of notes
    // against each of the melody's: the work, not the lines times the notes, passes the bound.
    TPart busy{"Melody", 0, {}};
    // 10000 eighth notes against 20 lines of 150 syllables each.
    for (int i = 0; i < 10000; ++i)
        busy.Notes.emplace_back(60 + i % 12, i * 0.5, 0.5);
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines.append(QStringLiteral("la ").repeated(150).trimmed());
    TSong song;
    MakeSong(song, {busy}, lines);
    const TMelodyTiming timing = PlaceLinesOnMelody(song, TSettings(), std::nullopt);
    ASSERT_TRUE(timing.Applied);
    EXPECT_FALSE(timing.ByMelody);
    EXPECT_TRUE(timing.Method.contains(QStringLiteral("zu lang"))) << timing.Method.toStdString();
    for (size_t i = 1; i < timing.Lines.size(); ++i)
        EXPECT_GT(timing.Lines[i].Tick, timing.Lines[i - 1].Tick);
    // Confirms that this input lies above the work bound, so the spread above comes from that
    // bound.
    EXPECT_GT(AlignmentWork(std::vector<int>(20, 150), 10000), kMostAlignmentWork);
}
