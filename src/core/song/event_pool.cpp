#include "song/event_pool.h"

#include <algorithm>

namespace kantiro {

namespace {
constexpr size_t kFirstBlock = 64;
constexpr size_t kLargestGrowthBlock = 8192;
}  // namespace

void TEventPool::AddBlock(size_t size)
{
    blocks_.push_back({std::make_unique<TypMidiEvent[]>(size), size});
    nextInLastBlock_ = 0;
    capacity_ += size;
}

void TEventPool::Reserve(size_t count)
{
    size_t available = freeCount_;
    if (!blocks_.empty())
        available += blocks_.back().size - nextInLastBlock_;
    if (available >= count)
        return;
    // The rest of the current block stays unused: a block is only ever handed out in order.
    AddBlock(count - freeCount_);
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
    if (blocks_.empty() || nextInLastBlock_ == blocks_.back().size)
        AddBlock(blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestGrowthBlock));
    return &blocks_.back().events[nextInLastBlock_++];
}

void TEventPool::Free(PtrMidiEvent event)
{
    std::string().swap(event->Meta);  // give the bytes back, not just the length
    *event = TypMidiEvent{};
    event->NextEvent = freeList_;
    freeList_ = event;
    ++freeCount_;
}

}  // namespace kantiro
