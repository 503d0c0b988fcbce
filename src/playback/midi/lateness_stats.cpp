/*
 * Turns the histogram filled by Add into a count, median, 99th percentile and maximum, each read
 * with relaxed loads. Figures taken while Add runs may mix two moments.
 */
#include "midi/lateness_stats.h"

namespace kantiro {

TLatenessStats::TSummary TLatenessStats::Summary() const
{
    TSummary summary;
    for (const auto& bin : bins_)
        summary.Count += bin.load(std::memory_order_relaxed);
    summary.Early = early_.load(std::memory_order_relaxed);
    summary.MaxMs = static_cast<double>(maxNs_.load(std::memory_order_relaxed)) / 1e6;
    if (summary.Count == 0)
        return summary;
    // The upper edge of the bin that holds the wanted rank.
    auto quantile = [&](double q) {
        // The rank is 1-based: 0.5 with 101 samples gives rank 51. The answer is the upper edge of
        // the bin holding that rank, e.g. bin 3 reports 0.04 ms.
        const auto rank = static_cast<uint64_t>(q * static_cast<double>(summary.Count - 1)) + 1;
        uint64_t seen = 0;
        for (size_t i = 0; i < bins_.size(); ++i) {
            seen += bins_[i].load(std::memory_order_relaxed);
            if (seen >= rank)
                return static_cast<double>((static_cast<int64_t>(i) + 1) * kBinNs) / 1e6;
        }
        // Reached only when the bins changed between summing Count and this walk.
        return summary.MaxMs;
    };
    summary.MedianMs = quantile(0.5);
    summary.P99Ms = quantile(0.99);
    return summary;
}

void TLatenessStats::Reset()
{
    for (auto& bin : bins_)
        bin.store(0, std::memory_order_relaxed);
    early_ = 0;
    maxNs_ = 0;
}

}  // namespace kantiro
