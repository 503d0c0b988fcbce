#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace kantiro {

// Lateness figures of the sent events: a histogram in 10 µs steps up to 50 ms.
// Thread safety: Add on the dispatcher thread; Summary and Reset from the owner's thread
// (Reset only while no pass runs).
class TLatenessStats {
public:
    struct TSummary {
        uint64_t Count = 0;
        double MedianMs = 0;
        double P99Ms = 0;
        double MaxMs = 0;
        uint64_t Early = 0;  // sent before their due time (should never happen)
    };

    void Add(int64_t latenessNs) noexcept
    {
        if (latenessNs < 0) {
            early_.fetch_add(1, std::memory_order_relaxed);
            latenessNs = 0;
        }
        const int64_t bin = latenessNs / kBinNs;
        bins_[static_cast<size_t>(bin < kBins ? bin : kBins - 1)].fetch_add(1, std::memory_order_relaxed);
        int64_t max = maxNs_.load(std::memory_order_relaxed);
        while (latenessNs > max && !maxNs_.compare_exchange_weak(max, latenessNs, std::memory_order_relaxed)) {
        }
    }

    TSummary Summary() const;
    void Reset();

private:
    static constexpr int64_t kBinNs = 10'000;
    static constexpr int64_t kBins = 5000;
    std::array<std::atomic<uint32_t>, kBins> bins_{};
    std::atomic<uint64_t> early_{0};
    std::atomic<int64_t> maxNs_{0};
};

}  // namespace kantiro
