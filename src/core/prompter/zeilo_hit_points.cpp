#include "prompter/zeilo_hit_points.h"

#include "common/rounding.h"
#include "prompter/zeilo_characters.h"
#include "prompter/zeilo_wire.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>

namespace kantiro {

namespace {

const QString kLineEnd = QStringLiteral("\r");

// Lyrics sent after a copyright text are cut to this many characters.
constexpr qsizetype kMaxLyricLength = 100;
// The copyright text and its line end come this many ticks before the first lyric.
constexpr int32_t kCopyrightLead = 32;
constexpr int32_t kCopyrightLineEndLead = 28;
// A line end follows its text this many ticks later; hit points stay at least this far apart.
constexpr int32_t kMinSpacing = 4;
constexpr int32_t kCloseHitPoints = 10;
constexpr double kBaseLeadMs = 150.0;

// Positions are computed in 64 bits and clamped back, so offsets near the int32 limits saturate
// instead of wrapping.
int32_t Saturated(int64_t position)
{
    return static_cast<int32_t>(std::clamp<int64_t>(position, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

TDestHitPoints HitPoint(int64_t position, const QString& text)
{
    TDestHitPoints hitPoint;
    hitPoint.SongPosition = Saturated(position);
    hitPoint.Text = text;
    return hitPoint;
}

ADestHitPoints HitPointsOfLyrics(const TSong& song, const TSettings& settings)
{
    const auto lyrics = static_cast<size_t>(song.LyricsArrayElements);
    const bool withCopyright = !settings.CopyrightString.isEmpty();
    ADestHitPoints hitPoints;
    hitPoints.reserve(2 * lyrics + (withCopyright ? 2 : 0));
    if (withCopyright) {
        // This reads the first lyric, so the caller runs it only when there is at least one lyric.
        const int64_t first = song.LyricsArray[0].SongPosition;
        hitPoints.push_back(HitPoint(first - kCopyrightLead, settings.CopyrightString));
        hitPoints.push_back(HitPoint(first - kCopyrightLineEndLead, kLineEnd));
    }
    for (size_t i = 0; i < lyrics; ++i) {
        const TLyrics& line = song.LyricsArray[i];
        const QString& text = line.Text;
        hitPoints.push_back(HitPoint(line.SongPosition, withCopyright ? LeftCodePoints(text, kMaxLyricLength) : text));
        hitPoints.push_back(HitPoint(int64_t(line.SongPosition) + kMinSpacing, kLineEnd));
    }
    return hitPoints;
}

void PlaceHitPoints(ADestHitPoints& hitPoints, const TSong& song, int32_t lead)
{
    for (TDestHitPoints& hitPoint : hitPoints)
        hitPoint.SongPosition = std::max(hitPoint.SongPosition - lead, 0);
    for (size_t k = 1; k < hitPoints.size(); ++k) {
        // The pass runs forward, so one lift can push every following hit point along with it.
        const int64_t earliest = int64_t(hitPoints[k - 1].SongPosition) + kMinSpacing;
        if (hitPoints[k].SongPosition < earliest)
            hitPoints[k].SongPosition = Saturated(earliest);
    }
    // back() needs a non-empty list. With at least one lyric this is the last line end, and it is
    // pinned even if that breaks the spacing.
    hitPoints.back().SongPosition = song.MaxSongPosition - 1;
}

// The cursor of each hit point stands behind its text: the column counts the characters of
// the line so far.
bool SetCursorCommands(ADestHitPoints& hitPoints, IUserPrompt& prompt)
{
    qsizetype column = 0;
    int line = 0;
    for (TDestHitPoints& hitPoint : hitPoints) {
        if (hitPoint.Text == kLineEnd) {
            column = 0;
            ++line;
        } else {
            // Columns count code points across the texts of one line: "Hel" then "lo" gives 3,
            // then 5.
            column += CodePointCount(hitPoint.Text);
        }
        // This fails as soon as a line end raises the line index to 10000. The earlier hit points
        // keep the commands already set.
        if (line >= kMaxZeiloLines) {
            prompt.ShowMessage(
                QCoreApplication::translate("ZeiloHitPoints", "Es werden nicht mehr als 10000 Zeilen unterstützt!"));
            return false;
        }
        SetCursorCommand(hitPoint, column, line);
    }
    return true;
}

}  // namespace

int32_t ZeiloLeadTicks(const TSong& song, const TSettings& settings)
{
    const double msPerTick = song.TimeZoneArray[0].TempoComp;
    // Each part is rounded on its own. With msPerTick 0.5 and ZeiloTimeShift 50, this gives 100 +
    // 300 = 400 ticks. A negative total clamps to 0.
    const double ticks = RoundHalfEven(settings.ZeiloTimeShift / msPerTick) + RoundHalfEven(kBaseLeadMs / msPerTick);
    // A 16-bit quantity: a lead beyond it stays at its largest value rather than wrapping.
    return static_cast<int32_t>(std::clamp(ticks, 0.0, 65535.0));
}

void SetCursorCommand(TDestHitPoints& hitPoint, qsizetype column, int line)
{
    using namespace zeilo;
    // Column 5 is sent as 33. Every column from 100 up shares the single byte 127.
    const auto columnByte = static_cast<uint8_t>(column < 100 ? column + kNumberBias : kWideColumn);
    const auto biased = [](int value) { return static_cast<uint8_t>(value + kNumberBias); };
    if (line < 100) {
        hitPoint.ZeiloIndex = {kColumnCode, columnByte, kLineCode, biased(line), 0, 0};
        hitPoint.ZeiloType = 1;
    } else {
        hitPoint.ZeiloIndex = {kColumnCode,       columnByte, kHundredsCode,
                               biased(line / 100), kLineCode, biased(line % 100)};
        hitPoint.ZeiloType = 2;
    }
}

int AdvancePendingHitPoint(const ADestHitPoints& hitPoints, int pending)
{
    const int n = static_cast<int>(hitPoints.size());
    const auto isLineEnd = [&](int k) { return hitPoints[static_cast<size_t>(k)].Text == kLineEnd; };
    const auto position = [&](int k) { return int64_t(hitPoints[static_cast<size_t>(k)].SongPosition); };
    // This steps past the current hit point, then also past a line end that directly follows it.
    if (pending < n)
        ++pending;
    if (pending < n && isLineEnd(pending))
        ++pending;
    // Runs to the last of a chain of hit points closer than 10 ticks. A text and its own line end
    // are 4 ticks apart, so the walk normally reaches the line end.
    while (pending < n - 1 && position(pending) + kCloseHitPoints > position(pending + 1))
        ++pending;
    // Landing on a line end steps back to the text before it. Text at 100, line end at 104 and
    // next text at 200: from 0, the walk skips 1 for 2, moves to 3 at 204, then backs up to 2.
    if (pending < n && isLineEnd(pending))
        --pending;
    return pending;
}

bool BuildZeiloHitPoints(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
    ADestHitPoints hitPoints = HitPointsOfLyrics(song, settings);
    PlaceHitPoints(hitPoints, song, ZeiloLeadTicks(song, settings));
    const bool addressable = SetCursorCommands(hitPoints, prompt);
    // The work array is filled even on failure; the caller's scope clears it.
    song.LyricsWorkArray = std::move(hitPoints);
    song.LyricsWorkArrayElements = static_cast<int32_t>(song.LyricsWorkArray.size());
    return addressable;
}

}  // namespace kantiro
