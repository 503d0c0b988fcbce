/*
 * Tests the hit points a prompter build is planned from. The cases cover the lead in ticks by
 * which cursor commands precede the music, the byte form of a cursor command, the text and
 * line-end hit points built from the lyric lines, and the choice of the next pending text hit
 * point. BuildZeiloHitPoints fills song.LyricsWorkArray, reports through the prompt and returns
 * false when it refuses. With default settings the lead comes to 150 ticks in these test songs.
 */
#include "prompter/zeilo_hit_points.h"

#include "common/qstring_printer.h"
#include "prompter/zeilo_test_song.h"

#include <gtest/gtest.h>

#include <array>

using namespace kantiro;
using namespace kantiro::test;

namespace {

std::vector<int32_t> PositionsOf(const ADestHitPoints& hitPoints)
{
    std::vector<int32_t> positions;
    for (const TDestHitPoints& hitPoint : hitPoints)
        positions.push_back(hitPoint.SongPosition);
    return positions;
}

}  // namespace

TEST(ZeiloHitPoints, LeadIsRoundedPartByPartToEvenAndCappedAt16Bits)
{
    struct Case {
        float msPerTick;
        int32_t timeShift;
        int32_t lead;
    } cases[] = {
        {1.0f, 0, 150},
        {1.0f, 255, 405},
        {4.0f, 10, 40},  // 150 / 4 = 37.5 -> 38, 10 / 4 = 2.5 -> 2
        {1e-6f, 0, 65535},
    };
    // The lead is 150 ms plus the time shift. Each part is converted to ticks by dividing by
    // TempoComp and rounded half to even on its own, then the parts are summed and capped at
    // 65535: at 4 ms per tick, 37.5 rounds to 38 and 2.5 to 2, giving 40.
    for (const Case& c : cases) {
        TSong song;
        song.TimeZoneArray.resize(1);
        song.TimeZoneArray[0].TempoComp = c.msPerTick;
        TSettings settings;
        settings.ZeiloTimeShift = c.timeShift;
        EXPECT_EQ(ZeiloLeadTicks(song, settings), c.lead) << c.msPerTick << " ms, shift " << c.timeShift;
    }
}

TEST(ZeiloHitPoints, CursorCommandsAddressColumnAndLine)
{
    struct Case {
        qsizetype column;
        int line;
        int type;
        std::array<uint8_t, 6> bytes;
    } cases[] = {
        {0, 0, 1, {9, 28, 10, 28, 0, 0}},
        {98, 99, 1, {9, 126, 10, 127, 0, 0}},
        {99, 1, 1, {9, 127, 10, 29, 0, 0}},
        {250, 1, 1, {9, 127, 10, 29, 0, 0}},
        {5, 100, 2, {9, 33, 16, 29, 10, 28}},
        {5, 199, 2, {9, 33, 16, 29, 10, 127}},
        {5, 9999, 2, {9, 33, 16, 127, 10, 127}},
    };
    for (const Case& c : cases) {
        TDestHitPoints hitPoint;
        SetCursorCommand(hitPoint, c.column, c.line);
        EXPECT_EQ(hitPoint.ZeiloType, c.type) << "line " << c.line;
        EXPECT_EQ(hitPoint.ZeiloIndex, c.bytes) << "column " << c.column << ", line " << c.line;
        EXPECT_EQ(CursorCommandLength(hitPoint), c.type == 1 ? 4 : 6);
    }
}

TEST(ZeiloHitPoints, EachLineIsItsTextAndALineEndLeadingTheMusic)
{
    TSong song;
    // Each line gives a text hit point at its position less 150 and a line end 4 ticks later. The
    // last line end is the exception: it sits at 4999, one tick before the track end at 5000.
    MakeZeiloSong(song, {{1000, QStringLiteral("Hallo")}, {2000, QString()}, {3000, QStringLiteral("Welt")}}, 5000);
    TRecordingPrompt prompt;
    ASSERT_TRUE(BuildZeiloHitPoints(song, TSettings(), prompt));
    const ADestHitPoints& hitPoints = song.LyricsWorkArray;
    ASSERT_EQ(song.LyricsWorkArrayElements, 6);
    EXPECT_EQ(PositionsOf(hitPoints), (std::vector<int32_t>{850, 854, 1850, 1854, 2850, 4999}));
    const QStringList texts = {"Hallo", "\r", "", "\r", "Welt", "\r"};
    // Column behind the line's text, line counted by line ends.
    const std::array<std::pair<int, int>, 6> cursor = {{{5, 0}, {0, 1}, {0, 1}, {0, 2}, {4, 2}, {0, 3}}};
    for (size_t k = 0; k < hitPoints.size(); ++k) {
        EXPECT_EQ(hitPoints[k].Text, texts[static_cast<qsizetype>(k)]) << k;
        // Index 1 holds the column and index 3 the line, each offset by 28: a text points behind
        // its own text, and a line end points to column 0 of the next line.
        EXPECT_EQ(hitPoints[k].ZeiloIndex[1], cursor[k].first + 28) << k;
        EXPECT_EQ(hitPoints[k].ZeiloIndex[3], cursor[k].second + 28) << k;
    }
    EXPECT_TRUE(prompt.Messages.isEmpty());
}

TEST(ZeiloHitPoints, EarlyHitPointsStartAtZeroAndSpreadFourTicksApart)
{
    const QString longText(120, u'x');
    struct Case {
        const char* name;
        QString copyright;
        std::vector<TLyricLine> lines;
        std::vector<int32_t> positions;
        QString firstLyric;
    } cases[] = {
        {"without copyright", QString(), {{100, longText}, {110, QStringLiteral("b")}}, {0, 4, 8, 5999}, longText},
        {"with copyright",
         longText,
         {{100, longText}, {5000, QStringLiteral("b")}},
         {0, 4, 8, 12, 4850, 5999},
         longText.left(100)},
    };
    for (const Case& c : cases) {
        TSong song;
        MakeZeiloSong(song, c.lines, 6000);
        TSettings settings;
        settings.CopyrightString = c.copyright;
        TRecordingPrompt prompt;
        ASSERT_TRUE(BuildZeiloHitPoints(song, settings, prompt));
        EXPECT_EQ(PositionsOf(song.LyricsWorkArray), c.positions) << c.name;
        // Only lyrics after a copyright text are cut, never the copyright text itself.
        const size_t firstLyric = c.copyright.isEmpty() ? 0 : 2;
        EXPECT_EQ(song.LyricsWorkArray[firstLyric].Text, c.firstLyric) << c.name;
        if (!c.copyright.isEmpty()) {
            EXPECT_EQ(song.LyricsWorkArray[0].Text, c.copyright);
        }
    }
}

TEST(ZeiloHitPoints, PendingHitPointSkipsLineEndsAndAllButTheLastOfCloseTexts)
{
    // Builds bare hit points from (position, text) pairs, with "\r" standing for a line end.
    const auto hitPoints = [](std::vector<std::pair<int32_t, QString>> points) {
        ADestHitPoints result;
        for (auto& [position, text] : points) {
            TDestHitPoints hitPoint;
            hitPoint.SongPosition = position;
            hitPoint.Text = text;
            result.push_back(hitPoint);
        }
        return result;
    };
    const QString end = QStringLiteral("\r");
    struct Case {
        const char* name;
        ADestHitPoints points;
        int from;
        int to;
    } cases[] = {
        {"next text", hitPoints({{0, "a"}, {4, end}, {100, "b"}, {104, end}}), 0, 2},
        {"text 8 ticks later wins", hitPoints({{0, "a"}, {4, end}, {100, "b"}, {104, end}, {108, "c"}, {112, end}}),
         0, 4},
        {"a text 20 ticks on keeps its own", hitPoints({{0, "a"}, {4, end}, {100, "b"}, {104, end}, {120, "c"}}), 0,
         2},
        {"line end 10 ticks before the next text", hitPoints({{0, "a"}, {4, end}, {100, "b"}, {104, end}, {114, "c"}}),
         0, 2},
        // The line end 4 ticks behind a text brings the next text within reach.
        {"texts 10 ticks apart", hitPoints({{0, "a"}, {4, end}, {100, "b"}, {104, end}, {110, "c"}, {114, end}}), 0,
         4},
        {"last text is followed by nothing", hitPoints({{0, "a"}, {4, end}}), 0, 2},
        {"past the end stays there", hitPoints({{0, "a"}, {4, end}}), 2, 2},
    };
    // Returns the index of the next text after from, skipping line ends. If a further text follows
    // within a few ticks of the line end behind the chosen text, that later text is taken instead:
    // from the line end at 104, texts at 108 or 110 are close enough, and texts at 114 or 120 are
    // not. With no text left it returns the list size, and a start at the end stays there.
    for (const Case& c : cases)
        EXPECT_EQ(AdvancePendingHitPoint(c.points, c.from), c.to) << c.name;
}

TEST(ZeiloHitPoints, TenThousandLinesAreRefused)
{
    TSong song;
    MakeZeiloSong(song, NumberedLines(10000, 1000, 10), 200000);
    TRecordingPrompt prompt;
    // 10000 lines exceed the limit, so the build returns false and reports the refusal through the
    // prompt.
    EXPECT_FALSE(BuildZeiloHitPoints(song, TSettings(), prompt));
    EXPECT_EQ(prompt.Messages, QStringList{QStringLiteral("Es werden nicht mehr als 10000 Zeilen unterstützt!")});
}
