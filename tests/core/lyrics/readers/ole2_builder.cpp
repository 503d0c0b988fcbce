/*
 * Builds a minimal version 3 compound file for reader tests. It has a 512-byte header, one FAT
 * sector at sector 0 and one directory sector at sector 1, then each stream in regular sectors
 * from sector 2 on. The directory holds a root entry whose child is entry 1, with the streams
 * chained through right siblings. TOle2Chains can make the FAT send the directory chain, or the
 * first stream's chain, back on itself to give readers looping chains.
 */
#include "lyrics/readers/ole2_builder.h"
#include "lyrics/readers/little_endian.h"

#include <cstdint>
#include <stdexcept>

namespace kantiro::test {

namespace {

constexpr std::size_t kSectorSize = 512;
// Streams shorter than this would belong in the mini stream, so BuildOle2 pads each one up to it.
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;


std::string Header()
{
    std::string header(kSectorSize, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(header, 0x18, 0x003E);
    Put16(header, 0x1A, 0x0003);
    Put16(header, 0x1C, 0xFFFE);
    Put16(header, 0x1E, 9);  // 512-byte sectors
    Put16(header, 0x20, 6);  // 64-byte mini sectors
    Put32(header, 0x2C, 1);  // one FAT sector ...
    Put32(header, 0x30, 1);  // ... then the directory
    Put32(header, 0x38, kMiniStreamCutoff);
    Put32(header, 0x3C, kEndOfChain);
    Put32(header, 0x44, kEndOfChain);
    Put32(header, 0x4C, 0);  // the FAT is sector 0
    // Header slots after the first FAT reference are marked free, since the file has only that one
    // FAT sector.
    for (std::size_t at = 0x50; at < kSectorSize; at += 4)
        Put32(header, at, kFreeSector);
    return header;
}

std::string DirectoryEntry(const std::string& name, uint8_t type, uint32_t rightSibling, uint32_t child,
                           uint32_t startSector, uint32_t size)
{
    // Each entry is 128 bytes, so a 512-byte directory sector holds four of them.
    std::string entry(128, '\0');
    for (std::size_t i = 0; i < name.size(); ++i)
        Put16(entry, i * 2, static_cast<uint8_t>(name[i]));
    if (!name.empty())
        Put16(entry, 0x40, static_cast<uint16_t>((name.size() + 1) * 2));
    entry[0x42] = static_cast<char>(type);
    entry[0x43] = 1;  // black
    // No entry has a left sibling, so siblings are linked through right links only.
    Put32(entry, 0x44, kNoEntry);
    Put32(entry, 0x48, rightSibling);
    Put32(entry, 0x4C, child);
    Put32(entry, 0x74, startSector);
    Put32(entry, 0x78, size);
    return entry;
}

}  // namespace

std::string BuildOle2(const std::vector<TOle2Stream>& streams, TOle2Chains chains)
{
    // The root plus three streams fill the four entries of the single directory sector.
    if (streams.empty() || streams.size() > 3)
        throw std::invalid_argument("one to three streams fit the directory sector");
    std::string fat(kSectorSize, '\0');
    for (std::size_t at = 0; at < kSectorSize; at += 4)
        Put32(fat, at, kFreeSector);
    Put32(fat, 0, kFatSector);
    // Sector 1 is the directory; pointing its FAT entry at itself gives DirectoryLoopsOnItself a
    // chain with no end.
    Put32(fat, 4, chains == TOle2Chains::DirectoryLoopsOnItself ? 1 : kEndOfChain);

    std::string directory = DirectoryEntry("Root Entry", 5, kNoEntry, 1, kEndOfChain, 0);
    std::string data;
    uint32_t nextSector = 2;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        std::string content = streams[i].data;
        // A 100-byte stream becomes 4096 bytes, that is eight sectors, so all stream data lives in
        // regular sectors.
        if (content.size() < kMiniStreamCutoff)
            content.resize(kMiniStreamCutoff, '\0');
        const auto sectors = static_cast<uint32_t>((content.size() + kSectorSize - 1) / kSectorSize);
        // The single FAT sector has 128 entries. Three padded streams take sectors 2 to 25 and
        // fit; a stream that would reach past entry 127 is refused.
        if (nextSector + sectors > kSectorSize / 4)
            throw std::invalid_argument("streams too large for one FAT sector");
        for (uint32_t s = 0; s < sectors; ++s)
            Put32(fat, (nextSector + s) * 4, s + 1 < sectors ? nextSector + s + 1 : kEndOfChain);
        if (i == 0 && chains == TOle2Chains::StreamLoopsBack)
            Put32(fat, (nextSector + sectors - 1) * 4, nextSector);
        // Entry i+1 describes this stream, so its right sibling is entry i+2, the next stream; the
        // last stream has none.
        const uint32_t sibling = i + 1 < streams.size() ? static_cast<uint32_t>(i + 2) : kNoEntry;
        directory += DirectoryEntry(streams[i].name, 2, sibling, kNoEntry, nextSector,
                                    static_cast<uint32_t>(content.size()));
        content.resize(sectors * kSectorSize, '\0');
        data += content;
        nextSector += sectors;
    }
    // Empty entries fill the rest of the directory sector so that stream data starts on a sector
    // boundary.
    while (directory.size() < kSectorSize)
        directory += DirectoryEntry("", 0, kNoEntry, kNoEntry, 0, 0);
    return Header() + fat + directory + data;
}

}  // namespace kantiro::test
