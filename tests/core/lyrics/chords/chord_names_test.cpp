/*
 * Checks the two chord name tables, English and German, and the lookup over them. An entry's index
 * is kind * 12 + root pitch class, plus ChordHalfSize for the half with sharp roots. The tests
 * check sample entries, derive each entry's root from its text to confirm the mod-12 rule, and
 * count duplicates between the halves. They also check that FindChordIndex returns the lowest
 * exact match or -1, with IsChordName agreeing.
 */
#include "lyrics/chords/chord_names.h"

#include <gtest/gtest.h>

#include <QSet>

namespace kantiro {
namespace {

// These are an index with the English and German text expected at it in each table.
struct TEntryCase {
    int index;
    const char16_t* english;
    const char16_t* german;
};

TEST(ChordNameTables, EntriesFollowIndexRule)
{
    // Entries from ChordHalfSize on spell their black-key roots with '#'; the lower half uses 'b'.
    constexpr int Sharp = ChordHalfSize;
    // For example, 78 * 12 + 9 is kind 78 with root 9, which is A, giving "Am". At index 10 German
    // writes "B" where English writes "Bb".
    const TEntryCase cases[] = {
        {0, u"C", u"C"},
        {1, u"Db", u"Db"},
        {10, u"Bb", u"B"},
        {11, u"B", u"H"},
        {Sharp + 1, u"C#", u"C#"},
        {Sharp + 10, u"A#", u"B"},
        {Sharp + 11, u"B", u"H"},
        {13 * 12, u"C\u00B0", u"C\u00B0"},
        {15 * 12 + 6, u"Gb\u00B0j7", u"Gb\u00B0j7"},
        {Sharp + 57 * 12 + 8, u"G#7\u00B0", u"G#7\u00B0"},
        {28 * 12 + 4, u"E(b5)", u"E(b5)"},
        {37 * 12, u"C7/9/#11", u"C7/9/#11"},
        {78 * 12 + 9, u"Am", u"Am"},
        {98 * 12 + 2, u"Dm_add9", u"Dm_add9"},
        {Sharp + 133 * 12 + 3, u"D#M7aug", u"D#M7aug"},
        {ChordNameCount - 1, u"BM(9)", u"HM(9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ChordNameArray()[static_cast<size_t>(c.index)], QStringView(c.english));
        EXPECT_EQ(ChordNameArrayDE()[static_cast<size_t>(c.index)], QStringView(c.german));
    }
}

// Pitch class of the root an entry is spelled with, read from its text.
int RootPitchClass(const QString& name, bool german)
{
    // The spaces fill the black-key slots, so indexOf yields the pitch class: C is 0, E is 4, F is
    // 5 and B or H is 11.
    const QString letters = german ? QStringLiteral("C D EF G A H") : QStringLiteral("C D EF G A B");
    int pitch = static_cast<int>(letters.indexOf(name[0]));
    // A German B is B flat, pitch class 10, with no 'b' after it.
    if (german && name[0] == u'B')
        pitch = 10;
    if (name.size() > 1 && name[1] == u'#')
        ++pitch;
    else if (name.size() > 1 && name[1] == u'b' && !(german && name[0] == u'B'))
        --pitch;
    // Adding 12 keeps a lowered C, which gives -1, in range as 11.
    return (pitch + 12) % 12;
}

TEST(ChordNameTables, IndexModTwelveIsRootPitchClassAndHalvesDifferOnlyInSpelling)
{
    for (const bool german : {false, true}) {
        const auto& table = ChordNames(german);
        for (int i = 0; i < ChordNameCount; ++i) {
            const QString& name = table[static_cast<size_t>(i)];
            // The German table must give the same pitch classes as the English one at every index.
            ASSERT_EQ(RootPitchClass(name, german), i % 12) << name.toStdString();
        }
    }
    // English shares the seven natural roots between the halves, German also B (its B flat).
    EXPECT_EQ(QSet<QString>(ChordNameArray().begin(), ChordNameArray().end()).size(),
              ChordNameCount - ChordKindCount * 7);
    EXPECT_EQ(QSet<QString>(ChordNameArrayDE().begin(), ChordNameArrayDE().end()).size(),
              ChordNameCount - ChordKindCount * 8);
}

struct TLookupCase {
    const char16_t* name;
    bool german;
    int index;
};

TEST(ChordNameTables, FindChordIndexGivesLowestExactMatch)
{
    // Matching is exact: case matters, a trailing space fails, and the empty string gives -1.
    // English "B" also sits at ChordHalfSize + 11, but the lower index 11 is returned.
    const TLookupCase cases[] = {
        {u"C", false, 0},
        {u"Db", false, 1},
        {u"C#", false, ChordHalfSize + 1},
        {u"B", false, 11},
        {u"B", true, 10},
        {u"H7", true, 33 * 12 + 11},
        {u"C\u00B0", false, 13 * 12},
        {u"Am", false, 78 * 12 + 9},
        {u"H", false, -1},
        {u"Bb", true, -1},
        {u"A#", true, -1},
        {u"am", false, -1},
        {u"Am ", false, -1},
        {u"", false, -1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(FindChordIndex(name, c.german), c.index) << name.toStdString() << " german=" << c.german;
        EXPECT_EQ(IsChordName(name, c.german), c.index >= 0);
    }
}

}  // namespace
}  // namespace kantiro
