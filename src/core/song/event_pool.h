#pragma once

#include "song/midi_event.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kantiro {

// Allocates the events of one song from a few large blocks. A freed event is reset and kept for
// reuse; Reset() hands every block out again from its start, in memory order, so decoding the
// next song touches memory the way the file runs instead of hopping along a scattered free list.
// Thread safety: used by the thread that edits the song only.
class TEventPool {
public:
    TEventPool() = default;
    TEventPool(const TEventPool&) = delete;
    TEventPool& operator=(const TEventPool&) = delete;
    // Moving hands the blocks over whole: the events keep their addresses.
    TEventPool(TEventPool&& other) noexcept;
    TEventPool& operator=(TEventPool&& other) noexcept;

    // Makes room for at least count more events (the decoder knows its count).
    void Reserve(size_t count);
    PtrMidiEvent New();
    void Free(PtrMidiEvent event);
    // Frees every event at once.
    void Reset();

    size_t Capacity() const { return capacity_; }

private:
    struct Block {
        std::unique_ptr<TypMidiEvent[]> events;
        size_t size = 0;
    };
    void AddBlock(size_t size);
    size_t Available() const;

    std::vector<Block> blocks_;
    size_t block_ = 0;  // the block events are handed out from
    size_t next_ = 0;   // the next unused event in it
    PtrMidiEvent freeList_ = nullptr;
    size_t freeCount_ = 0;
    size_t capacity_ = 0;
};

}  // namespace kantiro
