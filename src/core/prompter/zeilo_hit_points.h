#pragma once

#include "common/user_prompt.h"
#include "settings/settings.h"
#include "song/song.h"

namespace kantiro {

// The most lines the cursor commands can address.
inline constexpr int kMaxZeiloLines = 10000;

// Fills song.LyricsWorkArray with the hit points of the lyrics: their texts, the ticks at which
// the cursor is due (leading the music) and their cursor commands. Returns false when the
// text has more lines than the device can address; the user has then been told.
bool BuildZeiloHitPoints(TSong& song, const TSettings& settings, IUserPrompt& prompt);

// Lead of the cursor in ticks: 150 ms plus ZeiloTimeShift at the tempo of the song's start.
int32_t ZeiloLeadTicks(const TSong& song, const TSettings& settings);

// Number of bytes of the hit point's cursor command.
inline int CursorCommandLength(const TDestHitPoints& hitPoint)
{
    return hitPoint.ZeiloType == 1 ? 4 : 6;
}

// The cursor command for a column and a line below kMaxZeiloLines.
void SetCursorCommand(TDestHitPoints& hitPoint, qsizetype column, int line);

// The next hit point that gets a cursor command after the pending one; hitPoints.size() when
// none is left. A line end never gets one when a text follows it, and of hit points closer
// than 10 ticks only the last text does.
int AdvancePendingHitPoint(const ADestHitPoints& hitPoints, int pending);

}  // namespace kantiro
