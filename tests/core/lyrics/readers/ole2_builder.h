#pragma once

#include <string>
#include <vector>

namespace kantiro::test {

struct TOle2Stream {
    std::string name;
    std::string data;
};

// How the sector chains of a built container are broken on purpose.
enum class TOle2Chains { Sound, StreamLoopsBack, DirectoryLoopsOnItself };

// A version 3 OLE2 compound file with the given streams in its root storage. Streams are
// padded to 4096 bytes so that they live in regular sectors; at most 120 sectors in all.
std::string BuildOle2(const std::vector<TOle2Stream>& streams, TOle2Chains chains = TOle2Chains::Sound);

}  // namespace kantiro::test
