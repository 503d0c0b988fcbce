#pragma once

#include "lyrics/readers/ole2_builder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kantiro::test {

// One piece of a Word 97-2003 piece table.
struct TWordPiece {
    std::string bytes;
    bool compressed = true;  // one Windows-1252 byte per character; else UTF-16LE
};

// A minimal .doc file: a FIB, the pieces in the WordDocument stream, the piece table in the
// table stream. The optional fields break it on purpose.
struct TWordDocumentLayout {
    std::vector<TWordPiece> pieces;
    std::optional<uint32_t> mainTextLength = std::nullopt;  // ccpText; every character when unset
    uint16_t magic = 0xA5EC;
    uint16_t flags = 0x0200;  // the table stream is 1Table
    std::optional<uint32_t> firstPieceFc = std::nullopt;
    std::optional<uint32_t> clxLength = std::nullopt;
    TOle2Chains chains = TOle2Chains::Sound;
};

std::string BuildWordDocument(const TWordDocumentLayout& layout);

std::string Utf16Le(std::u16string_view text);

}  // namespace kantiro::test
