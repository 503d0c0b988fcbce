#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace kantiro {

// Tempo and metre events may sit in any track: format 1 files often keep them in the second.
// Gathered track by track, the first `count` entries are put in song order; where tracks hold
// one on the same tick, the first track's counts and the others are dropped (an entry of the
// same track on the same tick stays, as that track holds it). Entries past the new count are
// cleared. Returns the new count.
template <typename TEntry>
int32_t OrderAcrossTracks(std::vector<TEntry>& entries, int32_t count, const std::vector<int>& tracks)
{
    const auto used = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(entries.size())));
    std::vector<size_t> order(used);
    std::iota(order.begin(), order.end(), size_t{0});
    // Gathered track by track, so a stable sort keeps the first track first on a shared tick.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].SongPosition < entries[b].SongPosition; });
    std::vector<TEntry> ordered;
    ordered.reserve(used);
    int winner = -1;  // the track whose entries count on the current tick
    for (size_t k = 0; k < used; ++k) {
        const size_t i = order[k];
        const bool newTick = k == 0 || entries[i].SongPosition != entries[order[k - 1]].SongPosition;
        if (newTick)
            winner = tracks[i];
        if (tracks[i] == winner)
            ordered.push_back(entries[i]);
    }
    const auto kept = static_cast<int32_t>(ordered.size());
    std::copy(ordered.begin(), ordered.end(), entries.begin());
    std::fill(entries.begin() + kept, entries.begin() + static_cast<std::ptrdiff_t>(used), TEntry{});
    return kept;
}

}  // namespace kantiro
