/*
 * Builds a minimal Word 97-2003 .doc in memory for reader tests. The pieces' bytes follow a zeroed
 * 1024-byte area at the start of the WordDocument stream, and a few FIB fields are written into
 * that area. A piece table of character positions and file offsets goes into the table stream, and
 * BuildOle2 wraps both streams. The layout's optional fields replace single FIB or piece-table
 * values, so tests can give a reader a file whose parts disagree.
 */
#include "lyrics/readers/word_document_builder.h"
#include "lyrics/readers/little_endian.h"

namespace kantiro::test {

namespace {

// Text starts at byte 1024, so the FIB fields written below, which end before that, never overlap
// piece bytes.
constexpr std::size_t kTextOffset = 0x400;
// A compressed piece stores its offset doubled with this bit set. For example, a compressed piece
// at 0x400 gets fc 0x40000800.
constexpr uint32_t kCompressedFlag = 0x40000000;


// Grows the string by four zero bytes, then has Put32 write the value into exactly those bytes.
void Append32(std::string& bytes, uint32_t value)
{
    bytes.append(4, '\0');
    Put32(bytes, bytes.size() - 4, value);
}

// A UTF-16LE piece counts two bytes per character, so 6 bytes give 3 characters and an odd
// trailing byte is dropped.
uint32_t CharacterCount(const TWordPiece& piece)
{
    return static_cast<uint32_t>(piece.compressed ? piece.bytes.size() : piece.bytes.size() / 2);
}

}  // namespace

// Writes each UTF-16 code unit as its low byte, then its high byte. Surrogate pairs pass through
// as two units.
std::string Utf16Le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string BuildWordDocument(const TWordDocumentLayout& layout)
{
    std::string wordDocument(kTextOffset, '\0');
    // cps starts at 0 and gains one running total per piece, so n pieces give n+1 positions and n
    // fcs. For example, a 3-byte compressed piece and a 4-byte UTF-16 piece give cps {0, 3, 5} and
    // fcs {0x40000800, 0x403}.
    std::vector<uint32_t> cps{0};
    std::vector<uint32_t> fcs;
    for (const TWordPiece& piece : layout.pieces) {
        const auto offset = static_cast<uint32_t>(wordDocument.size());
        fcs.push_back(piece.compressed ? (offset * 2) | kCompressedFlag : offset);
        cps.push_back(cps.back() + CharacterCount(piece));
        wordDocument += piece.bytes;
    }
    // Only the first piece's fc is replaced, and only when there is a piece.
    if (layout.firstPieceFc && !fcs.empty())
        fcs[0] = *layout.firstPieceFc;

    std::string plc;
    for (uint32_t cp : cps)
        Append32(plc, cp);
    // Each fc sits inside an 8-byte entry with two zero bytes on each side, so the table takes
    // 4*(n+1) + 8*n bytes.
    for (uint32_t fc : fcs) {
        plc.append(2, '\0');
        Append32(plc, fc);
        plc.append(2, '\0');
    }
    // One formatting record first, as Word writes them, then the piece table.
    std::string table("\x01\x02\x00\xAA\xBB", 5);
    // The piece table is marked by this byte and preceded by its 32-bit length.
    table.push_back('\x02');
    Append32(table, static_cast<uint32_t>(plc.size()));
    table += plc;

    Put16(wordDocument, 0x00, layout.magic);
    Put16(wordDocument, 0x02, 0x00C1);
    Put16(wordDocument, 0x0A, layout.flags);
    Put16(wordDocument, 32, 14);  // 14 shorts
    Put16(wordDocument, 62, 22);  // 22 longs
    // When mainTextLength is unset, the text length is the last cp, which is the total character
    // count of all pieces.
    Put32(wordDocument, 64 + 3 * 4, layout.mainTextLength.value_or(cps.back()));
    Put16(wordDocument, 152, 93);  // 93 offset/length pairs
    // The table offset is 0, so the formatting record written above is the first thing a reader
    // meets. The length is the whole table unless clxLength overrides it.
    Put32(wordDocument, 154 + 33 * 8, 0);
    Put32(wordDocument, 154 + 33 * 8 + 4, layout.clxLength.value_or(static_cast<uint32_t>(table.size())));

    // The stream name follows flag bit 0x0200. The default flags set that bit, which gives
    // "1Table".
    const char* tableName = (layout.flags & 0x0200) ? "1Table" : "0Table";
    return BuildOle2({{"WordDocument", wordDocument}, {tableName, table}}, layout.chains);
}

}  // namespace kantiro::test
