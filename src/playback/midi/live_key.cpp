#include "midi/live_key.h"

#include <algorithm>

namespace kantiro {

namespace {

constexpr uint8_t kDrumChannel = 9;

}  // namespace

void TLiveKey::Set(int semitones) noexcept
{
    semitones_.store(std::clamp(semitones, -kMostSemitones, kMostSemitones), std::memory_order_relaxed);
}

void TLiveKey::Map(uint8_t status, uint8_t& note, uint8_t velocity) noexcept
{
    const uint8_t kind = status & 0xF0;
    const uint8_t channel = status & 0x0F;
    if (channel == kDrumChannel || note > 127 || (kind != 0x80 && kind != 0x90 && kind != 0xA0))
        return;
    uint8_t& sounding = sounding_[channel][note];
    if (kind == 0x90 && velocity > 0) {
        int moved = note + Semitones();
        // Beyond the keyboard's ends the note sounds an octave nearer, as a transposition does.
        while (moved > 127)
            moved -= 12;
        while (moved < 0)
            moved += 12;
        sounding = static_cast<uint8_t>(moved + 1);
        note = static_cast<uint8_t>(moved);
        return;
    }
    if (sounding == 0)
        return;  // a note that began before anything was moved: as it is
    const uint8_t sent = static_cast<uint8_t>(sounding - 1);
    if (kind != 0xA0)
        sounding = 0;  // the note ends
    note = sent;
}

void TLiveKey::Forget() noexcept
{
    for (auto& channel : sounding_)
        channel.fill(0);
}

}  // namespace kantiro
