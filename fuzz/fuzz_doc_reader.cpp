// Word 97-2003 documents: any input either reads or is refused with EDocumentError.
// Each input is tried twice: as a whole file, which mostly exercises the OLE2 container,
// and as the two streams of a sound container, so that mutations reach the FIB and
// piece-table parsing instead of dying at the container. Layout of the second form:
// 4 bytes little-endian length of the WordDocument stream, that stream, the table stream.
#include "lyrics/readers/doc_reader.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/ole2_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Read(const std::string& bytes)
{
    try {
        kantiro::ReadDocText(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    } catch (const kantiro::EDocumentError&) {
        // Refusing damaged input is a correct outcome.
    }
}

// Both table stream names: the FIB chooses one of them.
void ReadAsStreams(const std::string& input)
{
    constexpr std::size_t kMaxStreamBytes = 20000;  // what the test container builder holds
    if (input.size() < 4)
        return;
    const std::size_t split = static_cast<unsigned char>(input[0]) | (static_cast<unsigned char>(input[1]) << 8) |
                              (static_cast<std::size_t>(static_cast<unsigned char>(input[2])) << 16);
    const std::string rest = input.substr(4);
    if (split > rest.size() || split > kMaxStreamBytes || rest.size() - split > kMaxStreamBytes)
        return;
    const std::string table = rest.substr(split);
    Read(kantiro::test::BuildOle2({{"WordDocument", rest.substr(0, split)}, {"0Table", table}, {"1Table", table}}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    Read(input);
    ReadAsStreams(input);
    return 0;
}
