/*
 * Checks how TEventPool reuses events: New hands out cleared events and grows past the reserved
 * 100 when 150 are taken, a freed event comes back on the next New, and Reset hands out the same
 * events again in their first order without allocating a new block.
 */
#include "song/event_pool.h"

#include <gtest/gtest.h>

using namespace kantiro;

TEST(EventPool, EventsComeZeroedAndResetHandsThemOutAgainInOrder)
{
    TEventPool pool;
    pool.Reserve(100);
    EXPECT_EQ(pool.Capacity(), 100u);
    std::vector<PtrMidiEvent> first;
    for (int i = 0; i < 150; ++i) {
        PtrMidiEvent e = pool.New();
        EXPECT_EQ(e->Meta.size(), 0u);
        EXPECT_EQ(e->Position, 0);
        e->Meta.assign(40, 'x');
        e->Position = i;
        first.push_back(e);
    }
    const size_t capacity = pool.Capacity();
    pool.Free(first[7]);
    EXPECT_EQ(pool.New(), first[7]);  // a freed event is used again first
    pool.Reset();
    for (int i = 0; i < 150; ++i) {
        PtrMidiEvent e = pool.New();
        EXPECT_EQ(e, first[static_cast<size_t>(i)]);
        EXPECT_TRUE(e->Meta.empty());
        EXPECT_EQ(e->Position, 0);
    }
    EXPECT_EQ(pool.Capacity(), capacity);  // no new block for the same song size
}
