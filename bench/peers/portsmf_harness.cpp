// PortSMF in the peer comparison: an Alg_seq read from a Standard MIDI File held in memory.

#include "harness_common.h"

#include <cstring>  // allegro.h uses memcpy without including it

#include <allegro.h>

#include <istream>
#include <stdexcept>
#include <streambuf>

namespace {

// Lets the istream reader of PortSMF read the bytes in place, without copying them first
// (it only ever calls get(), so no seeking is needed).
class TMemoryBuffer : public std::streambuf {
public:
    explicit TMemoryBuffer(std::string_view bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

uint64_t DecodeWithPortSmf(std::string_view bytes)
{
    TMemoryBuffer buffer(bytes);
    std::istream stream(&buffer);
    Alg_seq sequence(stream, true);
    if (sequence.get_read_error() != alg_no_error)
        throw std::runtime_error("Alg_seq read error " + std::to_string(sequence.get_read_error()));
    uint64_t count = static_cast<uint64_t>(sequence.tracks());
    for (int i = 0; i < sequence.tracks(); ++i)
        count += static_cast<uint64_t>(sequence.track(i)->length());
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    return peers::RunHarness(argc, argv, DecodeWithPortSmf);
}
