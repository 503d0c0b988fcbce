#pragma once

#include <cstddef>

namespace kantiro {

// Lyrics documents are small; anything larger is refused before it can exhaust memory.
// This bounds the file itself and every part unpacked from it.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20;

// The same bound as the user reads it in messages.
inline constexpr const char* kMaxDocumentSizeText = "64 MiB";

}  // namespace kantiro
