/*
 * Builds the English and German chord-name tables once, on first use, and keeps them for the
 * program's lifetime. Each table covers every kind in both halves: flat spellings, then sharp
 * spellings. Name-to-index hashes built from the tables let FindChordIndex look up a name in
 * constant time. When a name occurs more than once, the hash keeps its lowest index.
 */
#include "lyrics/chords/chord_names.h"

#include <QHash>
#include <QStringView>

namespace kantiro {

namespace {

using TRootSpellings = std::array<QStringView, ChordRootCount>;

// Each array is indexed by semitones above C; the German arrays differ from the English ones only
// at 10 and 11.
constexpr TRootSpellings EnglishFlatRoots = {u"C", u"Db", u"D", u"Eb", u"E", u"F",
                                             u"Gb", u"G", u"Ab", u"A", u"Bb", u"B"};
constexpr TRootSpellings EnglishSharpRoots = {u"C", u"C#", u"D", u"D#", u"E", u"F",
                                              u"F#", u"G", u"G#", u"A", u"A#", u"B"};
constexpr TRootSpellings GermanFlatRoots = {u"C", u"Db", u"D", u"Eb", u"E", u"F",
                                            u"Gb", u"G", u"Ab", u"A", u"B", u"H"};
constexpr TRootSpellings GermanSharpRoots = {u"C", u"C#", u"D", u"D#", u"E", u"F",
                                             u"F#", u"G", u"G#", u"A", u"B", u"H"};

// What follows the root in each chord kind, in table order (kind 0 is the plain major chord).
constexpr std::array<QStringView, ChordKindCount> KindSuffixes = {
    u"",          u"+",         u"+5",        u"+5/7",      u"+5(7)",     u"+7",
    u"+9",        u"-",         u"-5",        u"-5/7",      u"-5(7)",     u"-7",
    u"-9",        u"°",         u"°7",        u"°j7",       u"13",        u"1+2+5",
    u"1+5",       u"1+8",       u"2",         u"4",         u"47",        u"4/7",
    u"4(7)",      u"5",         u"5+",        u"5-",        u"(b5)",      u"6",
    u"69",        u"6/9",       u"6(9)",      u"7",         u"79",        u"7(9)",
    u"7/9",       u"7/9/#11",   u"7/9/13",    u"7/9/b13",   u"7/b9",      u"7(b9)",
    u"7/b9/#11",  u"7/b9/13",   u"7/b9/b13",  u"7/#9",      u"7(#9)",     u"7/#9/#11",
    u"7/#9/b13",  u"7#11",      u"7(#11)",    u"7/#11",     u"7/13",      u"7(13)",
    u"7/13/sus4", u"7/b13",     u"7(b13)",    u"7°",        u"7+",        u"7+5",
    u"7b5",       u"7(b5)",     u"7aug",      u"7sus4",     u"7/sus4",    u"9",
    u"9+",        u"9-",        u"0",         u"07",        u"add9",      u"aug",
    u"aug7",      u"dim",       u"dim7",      u"j",         u"j7",        u"j9",
    u"m",         u"m-5",       u"m5-7",      u"m6",        u"m6/9",      u"m6(9)",
    u"m7",        u"m7+",       u"m7-5",      u"m7b5",      u"m7(b5)",    u"m7/b5",
    u"m7/9",      u"m7(9)",     u"m7/9/11",   u"m7/11",     u"m7_11",     u"m7(11)",
    u"m9",        u"m(9)",      u"m_add9",    u"m_add11",   u"m_maj7",    u"m_maj7/9",
    u"mM7",       u"mM7b5",     u"mM7(b5)",   u"mM7_9",     u"mM7(9)",    u"msus4",
    u"maj",       u"maj7",      u"maj7/9",    u"maj7(9)",   u"maj7/9/13", u"maj7/#5",
    u"maj7/#11",  u"maj7/13",   u"maj7(13)",  u"maj7+5",    u"maj7+11",   u"maj9",
    u"mj7",       u"mj9",       u"sus2",      u"sus4",      u"M",         u"M6",
    u"M6(9)",     u"M7",        u"M7b5",      u"M7/9",      u"M7(9)",     u"M7#11",
    u"M7(#11)",   u"M7aug",     u"M9",        u"M(9)",
};

// Each entry is the root spelling of its half followed by the kind's suffix. Example: half 1, kind
// 7 ("-"), root 1 gives index 1632 + 84 + 1 = 1717 and the name "C#-".
TChordNameArray BuildTable(const TRootSpellings& flatRoots, const TRootSpellings& sharpRoots)
{
    TChordNameArray table;
    const std::array<const TRootSpellings*, 2> halves = {&flatRoots, &sharpRoots};
    for (int half = 0; half < 2; ++half)
        for (int kind = 0; kind < ChordKindCount; ++kind)
            for (int root = 0; root < ChordRootCount; ++root) {
                const auto index = static_cast<size_t>(half * ChordHalfSize + kind * ChordRootCount + root);
                QString& name = table[index];
                name.append((*halves[static_cast<size_t>(half)])[static_cast<size_t>(root)]);
                name.append(KindSuffixes[static_cast<size_t>(kind)]);
            }
    return table;
}

// Natural roots stand in both halves; the index keeps the first (lowest) occurrence,
// which is the spelling transposition starts from.
QHash<QString, int> BuildLowestIndex(const TChordNameArray& table)
{
    QHash<QString, int> lowest;
    lowest.reserve(ChordNameCount);
    // Indices are visited in ascending order, so the first insert of a name is its lowest index:
    // "C" stands at 0 and at 1632 and is kept as 0. Names with a sharp root occur only in half 1
    // and map there.
    for (int i = 0; i < ChordNameCount; ++i) {
        const QString& name = table[static_cast<size_t>(i)];
        if (!lowest.contains(name))
            lowest.insert(name, i);
    }
    return lowest;
}

// Each hash is a function-local static built from its table on the first call and reused
// afterwards.
const QHash<QString, int>& LowestIndex(bool german)
{
    static const QHash<QString, int> english = BuildLowestIndex(ChordNameArray());
    static const QHash<QString, int> germanIndex = BuildLowestIndex(ChordNameArrayDE());
    return german ? germanIndex : english;
}

}  // namespace

// The reference returned stays valid for the program's lifetime; the table is built on the first
// call only.
const TChordNameArray& ChordNameArray()
{
    static const TChordNameArray table = BuildTable(EnglishFlatRoots, EnglishSharpRoots);
    return table;
}

const TChordNameArray& ChordNameArrayDE()
{
    static const TChordNameArray table = BuildTable(GermanFlatRoots, GermanSharpRoots);
    return table;
}

const TChordNameArray& ChordNames(bool german)
{
    return german ? ChordNameArrayDE() : ChordNameArray();
}

// The lookup is exact and case-sensitive; value supplies -1 for a name not in the table.
int FindChordIndex(const QString& name, bool german)
{
    return LowestIndex(german).value(name, -1);
}

}  // namespace kantiro
