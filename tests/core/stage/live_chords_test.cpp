/*
 * Checks the live chord tools of the stage view. It covers a transposition key held within six
 * semitones either way, and shifting chord lines while the sung lines stay. It also covers
 * choosing sharp or flat spelling from a key, finding a song's key from its first chord, and the
 * caption that names the key as played. The stage cases build their lines from StageSongText,
 * whose verse opens with the chords G and D7.
 */
#include "common/installed_language.h"
#include "stage/stage_song_support.h"

#include "stage/live_chords.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(EveningKey, StaysWithinSixSemitonesHoweverOftenItIsPressed)
{
    TEveningKey key;
    // Step returns true only while the value moves, so of fifty presses up only six count, and the
    // later ones return false.
    int changes = 0;
    for (int i = 0; i < 50; ++i)
        changes += key.Step(1) ? 1 : 0;
    EXPECT_EQ(key.Semitones(), 6);
    EXPECT_EQ(changes, 6);  // the presses beyond the range change nothing
    for (int i = 0; i < 50; ++i)
        key.Step(-1);
    EXPECT_EQ(key.Semitones(), -6);
    // Set clamps 9 to the top of the range, 6, and returns true because the value moved there from
    // -6.
    EXPECT_TRUE(key.Set(9));
    EXPECT_EQ(key.Semitones(), 6);
    // Reset to 0 reports a change the first time only; the second call finds the key already at 0.
    EXPECT_TRUE(key.Reset());
    EXPECT_FALSE(key.Reset());
}

TEST(LiveChords, ChordLinesMoveWithTheirColumnsTheSungLinesStay)
{
    TSong song;
    MakeSongWithLines(song, StageSongText(), 12000);
    AStageLines lines = BuildStageLines(song, TSettings());
    const AStageLines original = lines;
    // Two semitones up with sharps: G at column 0 becomes A, and D7 at column 8 becomes E7 at the
    // same column.
    ShiftStageChords(lines, 2, true, TSettings());
    ASSERT_EQ(lines.size(), original.size());
    EXPECT_EQ(lines[1].Chords, QStringLiteral("A       E7"));
    EXPECT_EQ(lines[3].Chords, QStringLiteral("D"));
    EXPECT_EQ(lines[4].Chords, QStringLiteral("A   E7  A"));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].Sung, original[i].Sung);
    // A shift of 0 leaves the chords as they were shifted before.
    ShiftStageChords(lines, 0, true, TSettings());
    EXPECT_EQ(lines[1].Chords, QStringLiteral("A       E7"));
}

TEST(LiveChords, SpellingAndLinesThatHoldNoChords)
{
    const TSettings settings;
    const struct {
        const char* line;
        int semitones;
        bool sharp;
        const char* expected;
    } cases[] = {
        {"G   D7/F#  Em", -3, true, "E   B7/D#  C#m"},  // a capo on the third fret
        {"G   D7/F#  Em", -3, false, "E   B7/Eb  Dbm"},
        {"C   F   G7", 2, false, "D   G   A7"},       // a B♭ instrument
        {"Am  Dm  E7", 7, true, "Em  Am  B7"},        // an F instrument
        {"Hello world", 2, true, "Hello world"},      // no chord line: as it was
        {"", 2, true, ""},
    };
    // Chords keep their start columns, so at -3 the longer C#m still starts where Em did; the
    // sharp flag picks D# over Eb.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ShiftedChordLine(QString::fromUtf8(c.line), c.semitones, c.sharp, settings), QString::fromUtf8(c.expected));
    }
}

TEST(LiveChords, TheSpellingFollowsTheKey)
{
    // The root counts semitones from C, so 7 is G and 4 with minor is E minor.
    EXPECT_TRUE(SharpKey(7, false));    // G-Dur
    EXPECT_TRUE(SharpKey(4, true));     // e-Moll, G-Dur's relative
    EXPECT_FALSE(SharpKey(5, false));   // F-Dur
    EXPECT_FALSE(SharpKey(2, true));    // d-Moll
    EXPECT_FALSE(SharpKey(0, false));   // C-Dur: its black-key chords are B♭, E♭
    TSong song;
    MakeSongWithLines(song, StageSongText(), 12000);
    const auto key = FirstChordKey(BuildStageLines(song, TSettings()), TSettings());
    ASSERT_TRUE(key);
    // The stage song's first chord is G, so root 7, major.
    EXPECT_EQ(key->Root, 7);
    EXPECT_FALSE(key->Minor);
    EXPECT_FALSE(FirstChordKey({}, TSettings()));
}

TEST(LiveChords, TheKeyAsPlayed)
{
    // A nonzero amount shows both names and the signed amount. At 0 only the first name shows;
    // without names only the signed amount shows, or nothing at 0.
    EXPECT_EQ(PlayedKeyCaption(QStringLiteral("G-Dur"), QStringLiteral("A-Dur"), 2), QStringLiteral("G-Dur → A-Dur (+2)"));
    EXPECT_EQ(PlayedKeyCaption(QStringLiteral("e-Moll"), QStringLiteral("d-Moll"), -2), QStringLiteral("e-Moll → d-Moll (-2)"));
    EXPECT_EQ(PlayedKeyCaption(QStringLiteral("G-Dur"), QStringLiteral("G-Dur"), 0), QStringLiteral("G-Dur"));
    EXPECT_EQ(PlayedKeyCaption(QString(), QString(), 3), QStringLiteral("+3"));
    EXPECT_EQ(PlayedKeyCaption(QString(), QString(), 0), QString());
}

TEST(LiveChords, TheKeyAsPlayedOfASongInTheProgramsLanguage)
{
    TFoundKey key;
    key.Known = true;
    key.Key = {7, TKeyMode::Major};
    // G up 4 semitones is B, which the German names spell H. Once english is installed the same
    // key gives English names, and +3 spells B♭ with a flat.
    EXPECT_EQ(PlayedKeyCaption(key, 4), QStringLiteral("G-Dur → H-Dur (+4)"));
    const TInstalledLanguage english(TUiLanguage::English);
    EXPECT_EQ(PlayedKeyCaption(key, 4), QStringLiteral("G major → B major (+4)"));
    EXPECT_EQ(PlayedKeyCaption(key, 3), QStringLiteral("G major → B♭ major (+3)"));
    EXPECT_EQ(PlayedKeyCaption(key, 0), QStringLiteral("G major"));
    // An unknown key leaves only the signed amount.
    EXPECT_EQ(PlayedKeyCaption(TFoundKey(), -2), QStringLiteral("-2"));
}
