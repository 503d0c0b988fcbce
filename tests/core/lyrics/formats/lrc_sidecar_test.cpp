/*
 * Tests the LRC sidecar reader and writer. ParseSidecar splits a text into timed lines with word
 * stamps, lines it keeps verbatim for writing back, its own key and tempo tags, and per-line
 * problems. SidecarText writes the kept lines, then the tags, then the timed lines, so parsing its
 * output gives the same lines again. MatchWordStamps and WordStampsFor carry word stamps from an
 * earlier read over to edited lines by matching their words.
 */
#include "common/qstring_printer.h"

#include "lyrics/formats/lrc_sidecar.h"

#include <gtest/gtest.h>

using namespace kantiro;

namespace {

using TWords = std::vector<std::pair<int, int32_t>>;

// Mirrors the compared fields of TSidecarLine so that whole lines can be compared with one
// EXPECT_EQ.
struct TLine {
    int32_t Ms;
    QString Text;
    TWords Words;
    bool operator==(const TLine&) const = default;
};

std::vector<TLine> LinesOf(const TSidecar& sidecar)
{
    std::vector<TLine> lines;
    for (const TSidecarLine& line : sidecar.Lines)
        lines.push_back({line.Ms, line.Text, line.Words});
    return lines;
}

// Lets gtest print a TLine in failure messages; the words are shown only by their count.
void PrintTo(const TLine& line, std::ostream* out)
{
    *out << line.Ms << " \"" << line.Text.toStdString() << "\" words " << line.Words.size();
}

TSidecar Parsed(const char* text)
{
    return ParseSidecar(QString::fromUtf8(text));
}

}  // namespace

TEST(LrcSidecar, ReadsLinesWordStampsAndItsOwnTags)
{
    const struct {
        const char* What;
        const char* Text;
        std::vector<TLine> Lines;
    } cases[] = {
        {"plain lines", "[00:01.00]Alle\n[00:02.50]meine", {{1000, "Alle", {}}, {2500, "meine", {}}}},
        {"word stamps are taken out and kept relative to their line",
         "[00:12.00]<00:12.00>Al<00:12.40>le <00:12.90>mei<00:13.20>ne<00:13.80>",
         {{12000, "Alle meine", {{0, 0}, {2, 400}, {5, 900}, {8, 1200}, {10, 1800}}}}},
        {"a stamp that is no time stays text", "[00:01.00]a <b> c", {{1000, "a <b> c", {}}}},
        {"one text at two times keeps its words at both",
         "[00:20.00][00:10.00]<00:10.00>Re<00:10.50>frain",
         {{10000, "Refrain", {{0, 0}, {2, 500}}}, {20000, "Refrain", {{0, 0}, {2, 500}}}}},
        {"the offset shows the lines earlier, wherever it stands", "[00:05.00]a\n[offset:+500]\n[00:00.20]b",
         {{0, "b", {}}, {4500, "a", {}}}},
        {"a negative offset later", "[offset:-250]\n[00:05.00]a", {{5250, "a", {}}}},
        {"blanks after the stamp stay, tabs are blanks", "[00:03.00]   G\tD", {{3000, "   G D", {}}}},
        {"blank timed lines are lines", "[00:04.00]\n[00:05.00]x", {{4000, "", {}}, {5000, "x", {}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(Parsed(c.Text)), c.Lines) << c.What;
}

TEST(LrcSidecar, KeepsEveryOtherLineAndSaysWhichCannotBeRead)
{
    // Foreign tags, comments, untimed text and lines with broken stamps are kept verbatim and in
    // order, but blank lines are not kept. The kantiro tags are consumed: their names match
    // regardless of case, and blanks around their values are trimmed.
    const TSidecar sidecar = Parsed("[ti:Entchen]\r\n[ar:Volkslied]\r\n[length: 01:30]\r\n[re:anderes Programm]\r\n"
                                    "[kantiro-key:-3]\r\n[KANTIRO-TEMPO: 90 ]\r\n[#ein Kommentar]\r\n"
                                    "Müll ohne Zeit\r\n[00:6x.00]kaputte Zeit\r\n\r\n   \r\n[00:01.00]eins\r\n");
    EXPECT_EQ(sidecar.KeptLines, (QStringList{"[ti:Entchen]", "[ar:Volkslied]", "[length: 01:30]", "[re:anderes Programm]",
                                              "[#ein Kommentar]", "Müll ohne Zeit", "[00:6x.00]kaputte Zeit"}));
    EXPECT_EQ(sidecar.UnreadLines, (QList<int>{8, 9}));
    EXPECT_EQ(sidecar.Key, -3);
    EXPECT_EQ(sidecar.Tempo, 90);
    // Title and artist are read from their tags even though those tag lines are also kept.
    EXPECT_EQ(sidecar.Title, QStringLiteral("Entchen"));
    EXPECT_EQ(sidecar.Artist, QStringLiteral("Volkslied"));
    EXPECT_EQ(LinesOf(sidecar), (std::vector<TLine>{{1000, "eins", {}}}));
    EXPECT_TRUE(sidecar.Problems.isEmpty());
    EXPECT_FALSE(sidecar.OutOfOrder);
}

TEST(LrcSidecar, ValuesOfOurTagsOutOfRangeAreNamedAndNotTaken)
{
    // Key +7 is outside -6..+6, tempo 200 is outside 50..150, and "zwei" is no number. Each of
    // these yields a problem, and neither key nor tempo is taken.
    const TSidecar sidecar = Parsed("[kantiro-key:+7]\n[kantiro-tempo:200]\n[kantiro-key:zwei]\n[00:01.00]a");
    EXPECT_FALSE(sidecar.Key);
    EXPECT_FALSE(sidecar.Tempo);
    ASSERT_EQ(sidecar.Problems.size(), 3);
    EXPECT_EQ(sidecar.Problems[0], QStringLiteral("Die Angabe \"[kantiro-key:+7]\" in Zeile 1 der LRC-Datei wird nicht "
                                                  "übernommen: die Tonart reicht von -6 bis +6 Halbtönen."));
    EXPECT_TRUE(sidecar.Problems[1].contains(QStringLiteral("das Tempo reicht von 50 bis 150 %")));
}

TEST(LrcSidecar, StampsOutOfOrderAreSortedAndSaid)
{
    // OutOfOrder is set only when a stamp is earlier than the one before it. Equal stamps, as in
    // the second text, do not set it.
    const TSidecar sidecar = Parsed("[00:05.00]b\n[00:01.00]a\n[00:05.00]c");
    EXPECT_TRUE(sidecar.OutOfOrder);
    EXPECT_EQ(LinesOf(sidecar), (std::vector<TLine>{{1000, "a", {}}, {5000, "b", {}}, {5000, "c", {}}}));
    EXPECT_FALSE(Parsed("[00:01.00]a\n[00:01.00]b\n[00:02.00]c").OutOfOrder);
}

TEST(LrcSidecar, MoreLinesThanATextMayHaveAreNotRead)
{
    QString text;
    // Each line is 12 characters long, so the cut below keeps exactly 10,000 lines. 50,000 lines
    // exceed the limit and yield no lines at all.
    for (int i = 0; i < 50'000; ++i)
        text += QStringLiteral("[00:01.00]x\n");
    const TSidecar sidecar = ParseSidecar(text);
    EXPECT_TRUE(sidecar.TooLong);
    EXPECT_TRUE(sidecar.Lines.empty());
    EXPECT_FALSE(ParseSidecar(text.left(10'000 * 12)).TooLong) << "10,000 lines are a text";
}

TEST(LrcSidecar, WritingGivesBackWhatWasReadInTheFormOtherReadersKnow)
{
    const TSidecar read = Parsed("[ti:Entchen]\n[offset:+100]\nMüll\n[kantiro-key:+2]\n"
                                 "[00:12.00]<00:12.00>Al<00:12.40>le\n[00:15.00]\n[00:20.00]   G    D");
    // The lines were read with the +100 offset taken off, yet they are written at their original
    // stamps, so reparsing with the kept offset line gives equal lines. Kept lines come first,
    // then the key and tempo tags, then the timed lines, each line ending in CR LF.
    const QString written = SidecarText(read.KeptLines, *read.Key, 95, read.Lines);
    EXPECT_EQ(written, QStringLiteral("[ti:Entchen]\r\n[offset:+100]\r\nMüll\r\n[kantiro-key:+2]\r\n[kantiro-tempo:95]\r\n"
                                      "[00:12.00]<00:12.00>Al<00:12.40>le\r\n[00:15.00]\r\n[00:20.00]   G    D\r\n"));
    const TSidecar again = ParseSidecar(written);
    EXPECT_EQ(LinesOf(again), LinesOf(read));
    EXPECT_EQ(again.KeptLines, read.KeptLines);
    EXPECT_EQ(again.Tempo, 95);
    // The music's own key and tempo need no tag.
    EXPECT_EQ(SidecarText({}, 0, 100, {{3000, QStringLiteral("a"), {}, 1}}), QStringLiteral("[00:03.00]a\r\n"));
    // A key other than 0 is written even when there are no lines.
    EXPECT_EQ(SidecarText({}, -4, 100, {}), QStringLiteral("[kantiro-key:-4]\r\n"));
}

TEST(LrcSidecar, WordStampsGoBackToTheLinesWhoseTextIsUnchanged)
{
    // Entries are matched in line order and each entry at most once. A line only searches after
    // the last matched entry, and texts compare without regard to punctuation, blanks or case.
    const std::vector<TLineWordStamps> stamps = {{"Alle meine", {{0, 0}, {5, 300}}},
                                                 {"Refrain", {{0, 0}, {2, 100}}},
                                                 {"Entchen", {{0, 0}, {3, 200}}},
                                                 {"Refrain", {{0, 0}, {2, 150}}}};
    const struct {
        const char* What;
        QStringList Texts;
        std::vector<int> Matched;  // the entry for each line, -1 for none
    } cases[] = {
        {"unchanged", {"Alle meine", "Refrain", "Entchen", "Refrain"}, {0, 1, 2, 3}},
        {"a line between and a line without stamps", {"Strophe:", "Alle meine", "neu", "Refrain", "Entchen", "Refrain"},
         {-1, 0, -1, 1, 2, 3}},
        {"a changed text loses its own", {"Alle deine", "Refrain", "Entchen", "Refrain"}, {-1, 1, 2, 3}},
        {"a removed line takes nothing with it but its own", {"Alle meine", "Entchen", "Refrain"}, {0, 2, 3}},
        {"lines swapped: the later one finds no entry after", {"Entchen", "Alle meine"}, {2, -1}},
        {"punctuation, blanks and case are no other words", {"Alle, meine!", "refrain", "Entchen", "Refrain"}, {0, 1, 2, 3}},
    };
    // With "Refrain" removed, "Entchen" takes entry 2 and the final "Refrain" takes entry 3, so
    // entry 1 is skipped. In the swapped case, "Entchen" takes entry 2 and leaves no entry after
    // it for "Alle meine".
    for (const auto& c : cases) {
        const std::vector<const TLineWordStamps*> matched = MatchWordStamps(c.Texts, stamps);
        std::vector<int> indices;
        for (const TLineWordStamps* entry : matched)
            indices.push_back(entry ? static_cast<int>(entry - stamps.data()) : -1);
        EXPECT_EQ(indices, c.Matched) << c.What;
    }
}

// A line whose punctuation went keeps its word stamps before the same words, syllables as far
// into them as before, a stamp at its end at its end.
TEST(LrcSidecar, WordStampsFollowTheirWordsWhenOnlyPunctuationChanged)
{
    const QString read = QStringLiteral("\u201EAlle, meine Entchen!\u201C");
    // In the quoted text, index 7 starts "meine" and index 16 starts "chen" inside "Entchen". The
    // last stamp sits at the text's length.
    const TLineWordStamps stamps{read, {{0, 0}, {7, 400}, {16, 650}, {static_cast<int>(read.size()), 900}}};
    EXPECT_EQ(WordStampsFor(read, stamps), stamps.Words);
    const QString stripped = QStringLiteral("Alle meine Entchen");
    const TWords words = WordStampsFor(stripped, stamps);
    // Without the quotes and commas, "meine" starts at 5 and "Entchen" at 11. The syllable stamp
    // therefore moves from 16 to 14, and the end stamp moves to 18, the new length.
    EXPECT_EQ(words, (TWords{{0, 0}, {5, 400}, {14, 650}, {18, 900}}));
    // Stamps are written as absolute times: 1000 ms plus 400 ms gives 01.40, and plus 900 ms gives
    // the end stamp 01.90.
    EXPECT_EQ(SidecarText({}, 0, 100, {{1000, stripped, words, 1}}),
              QStringLiteral("[00:01.00]<00:01.00>Alle <00:01.40>meine Ent<00:01.65>chen<00:01.90>\r\n"));
}
