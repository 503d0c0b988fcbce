/*
 * Tests the single-producer single-consumer ring. A two-thread run with uneven batch sizes checks
 * that every item arrives once and in order. A single-thread case checks the capacity limit,
 * Push/Pop and how far DiscardUpTo may reach.
 */
#include "spsc_ring.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kantiro {
namespace {

TEST(SpscRing, HandsEveryItemOverOnceAndInOrderBetweenTwoThreads)
{
    // Capacity 64 with writes of 7 and reads of 5 makes both sides wrap at changing offsets.
    TSpscRing<uint32_t> ring(64);
    constexpr uint32_t kItems = 200'000;
    std::thread producer([&] {
        uint32_t next = 0;
        uint32_t batch[7];
        while (next < kItems) {
            uint32_t count = 0;
            for (; count < 7 && next + count < kItems; ++count)
                batch[count] = next + count;
            // Write may accept fewer items than offered, so the producer advances only by what was
            // written and offers the rest again.
            const auto written = static_cast<uint32_t>(ring.Write(batch, count));
            next += written;
            if (written == 0)
                std::this_thread::yield();
        }
    });
    std::vector<uint32_t> received;
    received.reserve(kItems);
    uint32_t buffer[5];
    while (received.size() < kItems) {
        const size_t count = ring.Read(buffer, 5);
        received.insert(received.end(), buffer, buffer + count);
        if (count == 0)
            std::this_thread::yield();
    }
    producer.join();
    for (uint32_t i = 0; i < kItems; ++i)
        ASSERT_EQ(received[i], i);
}

TEST(SpscRing, WritesOnlyWhatFitsAndDiscardsUpToAProducerPosition)
{
    TSpscRing<int> ring(4);
    const int items[] = {1, 2, 3, 4, 5};
    // With capacity 4, only four of the five items fit.
    EXPECT_EQ(ring.Write(items, 5), 4u);
    EXPECT_FALSE(ring.Push(9));
    // Records the producer position after four writes; DiscardUpTo later drops only what was
    // written before it.
    const uint64_t mark = ring.WritePosition();
    EXPECT_EQ(ring.Write(items, 1), 0u);
    int item = 0;
    ASSERT_TRUE(ring.Pop(item));
    EXPECT_TRUE(ring.Push(7));
    // After one Pop, three items written before mark remain, followed by 7; the discard leaves
    // just 7.
    ring.DiscardUpTo(mark);
    EXPECT_EQ(ring.Readable(), 1u);
    ASSERT_TRUE(ring.Pop(item));
    EXPECT_EQ(item, 7);
    // The mark lies past everything written, so the discard stops at the write position and
    // empties the ring.
    ring.DiscardUpTo(mark + 100);
    EXPECT_EQ(ring.Readable(), 0u) << "never beyond what was written";
}

}  // namespace
}  // namespace kantiro
