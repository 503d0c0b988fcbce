#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace kantiro {

// The evening's key on the way out: a note-on moves by the semitones set when it is sent
// (never on the drum channel), and the note-off, the pressure of that note follow its note-on,
// so a note already sounding ends at the pitch it began with whatever the key is meanwhile.
// Thread safety: Set and Semitones from any thread; Map and Forget on the thread that sends
// (the dispatcher, or the owner while no pass runs).
class TLiveKey {
public:
    static constexpr int kMostSemitones = 6;

    // Clamped to -6..+6.
    void Set(int semitones) noexcept;
    int Semitones() const noexcept { return semitones_.load(std::memory_order_relaxed); }

    // Changes the note of a channel message as it is to be sent now.
    void Map(uint8_t status, uint8_t& note, uint8_t velocity) noexcept;
    // Every note was switched off (Stop, a move): nothing sounds any more.
    void Forget() noexcept;

private:
    std::atomic<int> semitones_{0};
    // Per channel and note as the song has it: the note sent for it plus one, 0 while silent.
    std::array<std::array<uint8_t, 128>, 16> sounding_{};
};

}  // namespace kantiro
