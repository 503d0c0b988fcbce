/*
 * Hands out song events from a growing list of blocks: New takes a recycled event from the free
 * list first, else the next unused slot of the current block, adding a block when every block is
 * used up. Free resets an event and pushes it onto the free list. Reset wipes the slots handed out
 * so far and rewinds to the first block, keeping every block allocated. Available and Reserve
 * count the free list plus the untouched rest of the blocks.
 */
#include "song/event_pool.h"

#include <algorithm>
#include <utility>

namespace kantiro {

namespace {
constexpr size_t kFirstBlock = 64;
constexpr size_t kLargestGrowthBlock = 8192;

void ResetEvent(TypMidiEvent& event)
{
    if (event.Meta.capacity() > std::string().capacity())
        std::string().swap(event.Meta);  // give the bytes back, not just the length
    event = TypMidiEvent{};
}
}  // namespace

TEventPool::TEventPool(TEventPool&& other) noexcept
{
    *this = std::move(other);
}

TEventPool& TEventPool::operator=(TEventPool&& other) noexcept
{
    if (this != &other) {
        blocks_ = std::exchange(other.blocks_, {});
        block_ = std::exchange(other.block_, 0);
        next_ = std::exchange(other.next_, 0);
        freeList_ = std::exchange(other.freeList_, nullptr);
        freeCount_ = std::exchange(other.freeCount_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void TEventPool::AddBlock(size_t size)
{
    blocks_.push_back({std::make_unique<TypMidiEvent[]>(size), size});
    capacity_ += size;
}

size_t TEventPool::Available() const
{
    size_t available = freeCount_;
    for (size_t b = block_; b < blocks_.size(); ++b)
        available += blocks_[b].size - (b == block_ ? next_ : 0);
    return available;
}

void TEventPool::Reserve(size_t count)
{
    const size_t available = Available();
    if (available < count)
        AddBlock(count - available);
}

PtrMidiEvent TEventPool::New()
{
    if (freeList_) {
        PtrMidiEvent event = freeList_;
        freeList_ = event->NextEvent;
        event->NextEvent = nullptr;
        --freeCount_;
        return event;
    }
    // Steps past full blocks, including blocks Reserve appended ahead of the current one.
    while (block_ < blocks_.size() && next_ == blocks_[block_].size) {
        ++block_;
        next_ = 0;
    }
    if (block_ == blocks_.size()) {
        // Sizes run 64, 128, 256 and so on up to 8192; a block added by Reserve sets the base the
        // next doubling starts from.
        AddBlock(blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestGrowthBlock));
        next_ = 0;
    }
    return &blocks_[block_].events[next_++];
}

void TEventPool::Free(PtrMidiEvent event)
{
    ResetEvent(*event);
    event->NextEvent = freeList_;
    freeList_ = event;
    ++freeCount_;
}

void TEventPool::Reset()
{
    // Slots after next_ in the current block, and every later block, were never handed out and are
    // still zeroed, so they are skipped.
    for (size_t b = 0; b < blocks_.size() && b <= block_; ++b) {
        const size_t used = b < block_ ? blocks_[b].size : next_;
        for (size_t i = 0; i < used; ++i)
            ResetEvent(blocks_[b].events[i]);
    }
    block_ = 0;
    next_ = 0;
    freeList_ = nullptr;
    freeCount_ = 0;
}

}  // namespace kantiro
