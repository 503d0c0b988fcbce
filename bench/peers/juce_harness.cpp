// JUCE in the peer comparison: juce::MidiFile::readFrom on a MemoryInputStream over the file
// held in memory, with the library's default of matching note-offs to note-ons.

#include "harness_common.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <stdexcept>

namespace {

uint64_t DecodeWithJuce(std::string_view bytes)
{
    juce::MemoryInputStream stream(bytes.data(), bytes.size(), false);
    juce::MidiFile file;
    if (!file.readFrom(stream))
        throw std::runtime_error("MidiFile::readFrom returned false");
    uint64_t count = static_cast<uint64_t>(file.getNumTracks());
    for (int i = 0; i < file.getNumTracks(); ++i)
        count += static_cast<uint64_t>(file.getTrack(i)->getNumEvents());
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    return peers::RunHarness(argc, argv, DecodeWithJuce);
}
