#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kantiro {

// A fixed-size ring that hands items from one thread to another without locks. All memory is
// taken in the constructor, so writing and reading never allocate.
// Thread safety: Write/Push only from the producer thread, Read/Pop/DiscardUpTo only from the
// consumer thread, one of each at a time; Readable() is a snapshot that any thread may take.
// Positions count every item ever written or read, so "everything up to here" stays a plain
// number that the producer can hand to the consumer.
template <typename T>
class TSpscRing {
public:
    explicit TSpscRing(size_t capacity) : capacity_(capacity), items_(std::make_unique<T[]>(capacity)) {}
    TSpscRing(const TSpscRing&) = delete;
    TSpscRing& operator=(const TSpscRing&) = delete;

    size_t Capacity() const { return capacity_; }
    size_t Readable() const
    {
        return static_cast<size_t>(write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
    }

    // Producer: copies as many items as fit (all or some) and returns how many.
    size_t Write(const T* items, size_t count)
    {
        const uint64_t write = write_.load(std::memory_order_relaxed);
        const uint64_t read = read_.load(std::memory_order_acquire);
        count = std::min(count, capacity_ - static_cast<size_t>(write - read));
        for (size_t i = 0; i < count; ++i)
            items_[(write + i) % capacity_] = items[i];
        write_.store(write + count, std::memory_order_release);
        return count;
    }
    bool Push(const T& item) { return Write(&item, 1) == 1; }
    // Producer: the position after the last item written so far.
    uint64_t WritePosition() const { return write_.load(std::memory_order_relaxed); }

    // Consumer: copies up to count items out and returns how many.
    size_t Read(T* items, size_t count)
    {
        const uint64_t read = read_.load(std::memory_order_relaxed);
        const uint64_t write = write_.load(std::memory_order_acquire);
        count = std::min(count, static_cast<size_t>(write - read));
        for (size_t i = 0; i < count; ++i)
            items[i] = items_[(read + i) % capacity_];
        read_.store(read + count, std::memory_order_release);
        return count;
    }
    bool Pop(T& item) { return Read(&item, 1) == 1; }
    // Consumer: drops every item written before the producer's position `upTo`.
    void DiscardUpTo(uint64_t upTo)
    {
        const uint64_t read = read_.load(std::memory_order_relaxed);
        const uint64_t write = write_.load(std::memory_order_acquire);
        read_.store(std::clamp(upTo, read, write), std::memory_order_release);
    }

private:
    const size_t capacity_;
    std::unique_ptr<T[]> items_;
    alignas(64) std::atomic<uint64_t> write_{0};
    alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace kantiro
