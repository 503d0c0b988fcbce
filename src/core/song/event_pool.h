#pragma once

#include "song/midi_event.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kantiro {

// Allocates the events of one song. Freed events are reset and kept for reuse, so decoding
// the next song costs no allocation for events it already had room for.
// Thread safety: used by the thread that edits the song only.
class TEventPool {
public:
    TEventPool() = default;
    TEventPool(const TEventPool&) = delete;
    TEventPool& operator=(const TEventPool&) = delete;

    // Makes room for at least count more events in one block (the decoder knows its count).
    void Reserve(size_t count);
    PtrMidiEvent New();
    void Free(PtrMidiEvent event);

    size_t Capacity() const { return capacity_; }

private:
    struct Block {
        std::unique_ptr<TypMidiEvent[]> events;
        size_t size = 0;
    };
    void AddBlock(size_t size);

    std::vector<Block> blocks_;
    size_t nextInLastBlock_ = 0;
    PtrMidiEvent freeList_ = nullptr;
    size_t freeCount_ = 0;
    size_t capacity_ = 0;
};

}  // namespace kantiro
