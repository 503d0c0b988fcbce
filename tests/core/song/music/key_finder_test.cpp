/*
 * Tests key finding on decoded MIDI songs and the key-name helpers around it. PartChunk turns a
 * list of chords into a track on one channel. KeyOf puts a first track holding only a tempo in
 * front of the parts, decodes the file with its time map and asks FindSongKey for the key.
 * Lower-level tests give pitch weights and hints straight to KeyOfPitchWeights, read the final
 * bass and the pitch weights of a song, read keys from the tags and sidecar lines of audio songs,
 * and check the German and English key names.
 */
#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "common/installed_language.h"
#include "song/music/key_finder.h"
#include "song/music/key_tag.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kantiro {
namespace {

using namespace kantiro::test;

// Ticks per quarter note, and also the division of every file built here.
constexpr int kBeat = 480;

// A chord (or a single note) lasting `beats` quarter notes.
struct TChord {
    std::vector<int> Keys;
    int Beats = 1;
};

// One track on `channel` (0-based) playing the chords one after another, optionally with a
// key signature (sharps, minor) at its start.
std::string PartChunk(const std::vector<TChord>& chords, int channel, std::optional<std::pair<int, int>> signature = {})
{
    TTrackBytes track;
    if (signature)
        track.Meta(0, 0x59, std::string{static_cast<char>(signature->first & 0xFF), static_cast<char>(signature->second)});
    for (const TChord& chord : chords) {
        for (int key : chord.Keys)
            track.Event(0, {0x90 | channel, key, 90});
        for (size_t i = 0; i < chord.Keys.size(); ++i)
            track.Event(i == 0 ? static_cast<uint32_t>(chord.Beats * kBeat) : 0, {0x80 | channel, chord.Keys[i], 0});
    }
    return track.End().Chunk();
}

TFoundKey KeyOf(const std::vector<std::string>& parts)
{
    TSong song;
    // The first track holds only a tempo, so the part tracks follow it as tracks 1 and up.
    std::vector<std::string> chunks{TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End().Chunk()};
    chunks.insert(chunks.end(), parts.begin(), parts.end());
    DecodeWithTimeMap(song, SmfFile(1, kBeat, chunks));
    return FindSongKey(song);
}

// Each element lists its keys and, where given, its beats; the final C lasts 2 beats.
const std::vector<TChord> kCMajorScale{{{60}}, {{62}}, {{64}}, {{65}}, {{67}}, {{69}}, {{71}}, {{72}, 2}};
// I IV V I in G major.
const std::vector<TChord> kCadenceInG{{{55, 59, 62}, 2}, {{48, 60, 64, 67}, 2}, {{50, 62, 66, 69}, 2}, {{43, 59, 62, 67}, 4}};
// A tune in e minor with its raised leading tone, over i iv V i.
const std::vector<TChord> kTuneInEMinor{{{64}}, {{66}}, {{67}, 2}, {{71}}, {{69}}, {{67}}, {{66}}, {{63}}, {{64}, 3}};
const std::vector<TChord> kBassInEMinor{{{40, 52}, 4}, {{45, 57}, 2}, {{47, 54}, 2}, {{40, 52}, 4}};

TEST(KeyFinder, NamesTheKeyOfScalesCadencesAndMinorTunes)
{
    const struct {
        const char* What;
        std::vector<std::string> Parts;
        const char* Name;
        int Root;
        TKeyMode Mode;
    } cases[] = {
        {"C major scale", {PartChunk(kCMajorScale, 0)}, "C-Dur", 0, TKeyMode::Major},
        {"cadence in G", {PartChunk(kCadenceInG, 0)}, "G-Dur", 7, TKeyMode::Major},
        {"tune in e minor", {PartChunk(kTuneInEMinor, 0), PartChunk(kBassInEMinor, 1)}, "e-Moll", 4, TKeyMode::Minor},
        {"the same a whole tone up", {PartChunk({{{66}}, {{68}}, {{69}, 2}, {{73}}, {{71}}, {{69}}, {{68}}, {{65}}, {{66}, 3}}, 0)},
         "fis-Moll", 6, TKeyMode::Minor},
        // A clear answer stays whatever a signature far from it says.
        {"cadence in G under an A major signature", {PartChunk(kCadenceInG, 0, std::pair{3, 0})}, "G-Dur", 7, TKeyMode::Major},
        // Long, loud drum notes on F# and C# would pull the scale towards D major or b minor.
        {"drums left out",
         {PartChunk(kCMajorScale, 0), PartChunk({{{42, 49, 54, 61}, 40}}, 9)}, "C-Dur", 0, TKeyMode::Major},
    };
    // Every clear case must also have a confidence above 0.5 and at most 1, and no reason text.
    for (const auto& c : cases) {
        const TFoundKey key = KeyOf(c.Parts);
        ASSERT_TRUE(key.Known) << c.What;
        EXPECT_EQ(key.Name(), QString::fromUtf8(c.Name)) << c.What;
        EXPECT_EQ(key.Key.Root, c.Root) << c.What;
        EXPECT_EQ(key.Key.Mode, c.Mode) << c.What;
        EXPECT_GT(key.Confidence, 0.5) << c.What;
        EXPECT_LE(key.Confidence, 1.0) << c.What;
        EXPECT_TRUE(key.Why.isEmpty()) << c.What;
    }
}

TEST(KeyFinder, SaysWhyASongWithoutNotesOrWithDrumsOnlyHasNoKey)
{
    const struct {
        const char* What;
        std::vector<std::string> Parts;
        const char* Why;
    } cases[] = {
        {"empty", {TTrackBytes().Meta(0, 0x03, "Leer").End(960).Chunk()}, "Das Lied hat keine Noten."},
        {"drums only", {PartChunk({{{36, 42}}, {{38, 42}}, {{36, 42}}}, 9)}, "Das Lied hat nur Schlagzeug."},
    };
    for (const auto& c : cases) {
        const TFoundKey key = KeyOf(c.Parts);
        EXPECT_FALSE(key.Known) << c.What;
        EXPECT_TRUE(key.Name().isEmpty()) << c.What;
        EXPECT_EQ(key.Why, QString::fromUtf8(c.Why)) << c.What;
    }
}

TEST(KeyFinder, WeighsPitchClassesByHowLongTheySound)
{
    TSong song;
    DecodeWithTimeMap(song, SmfFile(1, kBeat,
                                    {PartChunk({{{60}, 1}, {{67, 79}, 2}}, 0), PartChunk({{{48}, 3}}, 3),
                                     PartChunk({{{64}, 8}}, 9)}));
    // Pitch class is the key modulo 12: 60 and 48 give 0, and 67 and 79 give 7. The E on channel 9
    // is a drum note and adds nothing, so its entry stays 0.
    APitchWeights expected{};
    expected[0] = 4 * kBeat;  // C for one beat and for three in the other part
    expected[7] = 4 * kBeat;  // two Gs for two beats
    EXPECT_EQ(PitchWeightsOfSong(song), expected);
}

TEST(KeyFinder, ANearTieGoesToTheSignatureElseToTheFinalBass)
{
    // Only E sounds: E major and e minor fit it equally.
    APitchWeights onlyE{};
    onlyE[4] = 1;
    // The F major scale in even notes: F major comes first, d minor close behind.
    APitchWeights fMajorScale{};
    for (int pc : {5, 7, 9, 10, 0, 2, 4})
        fMajorScale[static_cast<size_t>(pc)] = 1;
    // In the hints, the braced list holds signature sharp counts, negative for flats, and the
    // number after it the final bass pitch class, or -1 for none; {{-3}, 4} is three flats, ending
    // on E.
    const struct {
        const char* What;
        APitchWeights Weights;
        TKeyHints Hints;
        const char* Name;
    } cases[] = {
        {"E alone, e minor signature", onlyE, {{1}, -1}, "e-Moll"},
        {"E alone, E major signature", onlyE, {{4}, -1}, "E-Dur"},
        {"E alone, signature of neither, ends on E", onlyE, {{-3}, 4}, "E-Dur"},
        {"F scale, no hints", fMajorScale, {{}, -1}, "F-Dur"},
        {"F scale ending on D", fMajorScale, {{}, 2}, "d-Moll"},
        // The signature fits both, so the ending decides.
        {"F scale with its signature, ending on D", fMajorScale, {{-1}, 2}, "d-Moll"},
        {"F scale with its signature, ending on F", fMajorScale, {{-1}, 5}, "F-Dur"},
        {"F scale ending on C, the dominant", fMajorScale, {{}, 0}, "F-Dur"},
    };
    for (const auto& c : cases) {
        const TFoundKey key = KeyOfPitchWeights(c.Weights, c.Hints);
        EXPECT_EQ(key.Name(), QString::fromUtf8(c.Name)) << c.What;
    }
}

TEST(KeyFinder, ASignatureAtTheStartDecidesBetweenCloseKeysInTheSong)
{
    // Every note of F major equally long, the last one F: without a word from the file F major.
    std::vector<TChord> scale;
    // Keys 65 to 76 are the seven notes of the F major scale, one beat each, ending again on F.
    for (int key : {65, 67, 69, 70, 72, 74, 76, 65})
        scale.push_back({{key}});
    EXPECT_EQ(KeyOf({PartChunk(scale, 0)}).Name(), QStringLiteral("F-Dur"));
    // A bare E with a signature: the signature's key of the two that fit.
    EXPECT_EQ(KeyOf({PartChunk({{{64}, 4}}, 0, std::pair{1, 1})}).Name(), QStringLiteral("e-Moll"));
    EXPECT_EQ(KeyOf({PartChunk({{{64}, 4}}, 0, std::pair{4, 0})}).Name(), QStringLiteral("E-Dur"));
    // Signatures that contradict each other at the start say nothing.
    EXPECT_EQ(KeyOf({PartChunk({{{64}, 4}}, 0, std::pair{1, 1}), PartChunk({{{52}, 4}}, 1, std::pair{4, 0})}).Name(),
              QStringLiteral("E-Dur"));
}

TEST(KeyFinder, TheFinalBassIsTheLowestNoteOfTheLastChord)
{
    const auto finalBass = [](const std::vector<std::string>& parts) {
        TSong song;
        DecodeWithTimeMap(song, SmfFile(1, kBeat, parts));
        return FinalBassOfSong(song);
    };
    // The last chord of the G cadence is 43, 59, 62, 67; its lowest key, 43, is pitch class 7.
    EXPECT_EQ(finalBass({PartChunk(kCadenceInG, 0)}), 7);
    // The A of the bass is held a little into the last chord, whose bass is D.
    TTrackBytes legato;
    // On channel 2, A 45 sounds for 960 ticks, then D 50 and F# 66 start while the A still sounds
    // for another 40 ticks.
    legato.Event(0, {0x92, 45, 80}).Event(960, {0x92, 50, 80}).Event(0, {0x92, 66, 80}).Event(40, {0x82, 45, 0});
    legato.Event(1900, {0x82, 50, 0}).Event(0, {0x82, 66, 0});
    // D 50 is pitch class 2.
    EXPECT_EQ(finalBass({legato.End().Chunk()}), 2);
    // The drums under the last chord do not count.
    EXPECT_EQ(finalBass({PartChunk(kCadenceInG, 0), PartChunk({{{35}, 10}}, 9)}), 7);
    // A song without notes has no final bass and gives -1.
    EXPECT_EQ(finalBass({TTrackBytes().End(960).Chunk()}), -1);
}

TEST(KeyFinder, AnAudioSongsKeyComesFromItsSidecarOrTagsNeverFromTheSound)
{
    const struct {
        const char* What;
        const char* Tag;
        QStringList Sidecar;
        const char* Name;
        const char* Why;
    } cases[] = {
        {"tag", "Am", {}, "a-Moll", ""},
        {"sidecar before tag", "Am", {QStringLiteral("[ti:Lied]"), QStringLiteral("[key: G-Dur ]")}, "G-Dur", ""},
        {"empty sidecar key", "C#m", {QStringLiteral("[key:]")}, "cis-Moll", ""},
        {"nothing named", "", {QStringLiteral("[ar:Jemand]")}, "", "Die Audiodatei nennt keine Tonart."},
        {"off key", "o", {}, "", "Die Tonart \"o\" der Audiodatei ist nicht lesbar."},
    };
    // A sidecar key line wins over the tag, and an empty key line falls back to the tag. When
    // neither names a key, or the key cannot be read, Why explains it and no name is given.
    // Confidence is 1 for a named key and 0 otherwise.
    for (const auto& c : cases) {
        TSong song;
        song.Audio = TAudioSong();
        song.Audio->TagKey = QString::fromUtf8(c.Tag);
        song.Audio->SidecarTags = c.Sidecar;
        const TFoundKey key = FindSongKey(song);
        EXPECT_EQ(key.Name(), QString::fromUtf8(c.Name)) << c.What;
        EXPECT_EQ(key.Why, QString::fromUtf8(c.Why)) << c.What;
        EXPECT_EQ(key.Confidence, key.Known ? 1.0 : 0.0) << c.What;
    }
}

TEST(KeyTag, ReadsTheWaysPlayersAndDjProgramsWriteKeys)
{
    const struct {
        const char* Text;
        int Root;  // -1: not a key
        TKeyMode Mode;
    } cases[] = {
        {"C", 0, TKeyMode::Major},         {"Am", 9, TKeyMode::Minor},       {"C#m", 1, TKeyMode::Minor},
        {"Ebmin", 3, TKeyMode::Minor},     {"F# major", 6, TKeyMode::Major}, {"Bb", 10, TKeyMode::Major},
        {"bbm", 10, TKeyMode::Minor},      {"B", 11, TKeyMode::Major},       {"Db Minor", 1, TKeyMode::Minor},
        {"G\u266D", 6, TKeyMode::Major},   {"G-Dur", 7, TKeyMode::Major},    {"fis-Moll", 6, TKeyMode::Minor},
        {"Es-Dur", 3, TKeyMode::Major},    {"as-moll", 8, TKeyMode::Minor},  {"H-Dur", 11, TKeyMode::Major},
        {"B-Dur", 10, TKeyMode::Major},    {"Ges Dur", 6, TKeyMode::Major},  {"8A", 9, TKeyMode::Minor},
        {"8B", 0, TKeyMode::Major},        {"1B", 11, TKeyMode::Major},      {"12a", 1, TKeyMode::Minor},
        {" 2B ", 6, TKeyMode::Major},      {"o", -1, TKeyMode::Major},       {"", -1, TKeyMode::Major},
        {"13A", -1, TKeyMode::Major},      {"H", -1, TKeyMode::Major},       {"Bes-Dur", -1, TKeyMode::Major},
        {"Fs-Dur", -1, TKeyMode::Major},   {"AM", -1, TKeyMode::Major},      {"C major scale", -1, TKeyMode::Major},
    };
    // Accepted forms include letter names with #, b or the flat sign followed by m, min, minor or
    // major. German names with -Dur or -Moll are read too, where H is B natural, B is B flat, and
    // -is and -es are the endings. Number-letter wheel codes from 1 to 12 work as well, with A for
    // minor and B for major, so 8A is a minor and 8B is C major. Rejected: 13A, a bare H, Bes, Fs,
    // AM and text after the mode.
    for (const auto& c : cases) {
        const std::optional<TMusicalKey> key = ParseKeyTag(QString::fromUtf8(c.Text));
        if (c.Root < 0) {
            EXPECT_FALSE(key) << c.Text;
            continue;
        }
        ASSERT_TRUE(key) << c.Text;
        EXPECT_EQ(key->Root, c.Root) << c.Text;
        EXPECT_EQ(key->Mode, c.Mode) << c.Text;
    }
}

TEST(KeyName, SpellsEachKeyWithTheFewestAccidentals)
{
    const struct {
        int Root;
        bool Minor;
        const char* Name;
    } cases[] = {
        {0, false, "C-Dur"},  {1, false, "Des-Dur"}, {3, false, "Es-Dur"},  {6, false, "Fis-Dur"}, {8, false, "As-Dur"},
        {10, false, "B-Dur"}, {11, false, "H-Dur"},  {9, true, "a-Moll"},   {1, true, "cis-Moll"}, {3, true, "es-Moll"},
        {8, true, "gis-Moll"}, {10, true, "b-Moll"}, {11, true, "h-Moll"},  {-1, false, "H-Dur"},  {14, true, "d-Moll"},
    };
    // Roots wrap modulo 12, so -1 names H and 14 names d; each key is spelled with flats or with
    // sharps, whichever needs fewer accidentals.
    for (const auto& c : cases)
        EXPECT_EQ(KeyNameOfRoot(c.Root, c.Minor), QString::fromUtf8(c.Name)) << c.Root << " " << c.Minor;
    // G raised by 2 semitones is A; e lowered by 6 gives 4 − 6 = −2, which wraps to 10, b minor.
    EXPECT_EQ(KeyName(TransposedKey({7, TKeyMode::Major}, 2)), QStringLiteral("A-Dur"));
    EXPECT_EQ(KeyName(TransposedKey({4, TKeyMode::Minor}, -6)), QStringLiteral("b-Moll"));
}

TEST(KeyName, ShownInTheProgramsLanguageWhileFilesKeepTheGermanName)
{
    // With English installed, the shown names come out in English, while KeyNameOfRoot stays
    // German.
    const TInstalledLanguage english(TUiLanguage::English);
    const struct {
        int Root;
        bool Minor;
        const char* German;
        const char* English;
    } cases[] = {
        {7, false, "G-Dur", "G major"},    {4, true, "e-Moll", "E minor"},   {10, false, "B-Dur", "B♭ major"},
        {11, false, "H-Dur", "B major"},   {10, true, "b-Moll", "B♭ minor"}, {11, true, "h-Moll", "B minor"},
        {6, false, "Fis-Dur", "F♯ major"}, {3, true, "es-Moll", "E♭ minor"}, {8, true, "gis-Moll", "G♯ minor"},
        {1, false, "Des-Dur", "D♭ major"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownKeyNameOfRoot(c.Root, c.Minor), QString::fromUtf8(c.English));
        EXPECT_EQ(KeyNameOfRoot(c.Root, c.Minor), QString::fromUtf8(c.German));
    }
    // Every key's English name names that key again.
    for (int root = 0; root < 12; ++root)
        for (const TKeyMode mode : {TKeyMode::Major, TKeyMode::Minor}) {
            // Each English name must parse back to the same root and mode, so a shown name can be
            // read in again as a tag.
            const QString shown = ShownKeyName({root, mode});
            EXPECT_TRUE(shown.endsWith(mode == TKeyMode::Minor ? QStringLiteral(" minor") : QStringLiteral(" major")))
                << shown.toStdString();
            const std::optional<TMusicalKey> read = ParseKeyTag(shown);
            ASSERT_TRUE(read) << shown.toStdString();
            EXPECT_EQ(*read, (TMusicalKey{root, mode})) << shown.toStdString();
        }
    TFoundKey found;
    found.Known = true;
    found.Key = {9, TKeyMode::Minor};
    // A found key's Name stays German, while ShownName follows the installed language.
    EXPECT_EQ(found.Name(), QStringLiteral("a-Moll"));
    EXPECT_EQ(found.ShownName(), QStringLiteral("A minor"));
}

}  // namespace
}  // namespace kantiro
