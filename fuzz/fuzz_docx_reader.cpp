// Word 2007+ documents: any input either reads or is refused with EDocumentError.
// Each input is tried twice: as a whole file, which mostly exercises the zip container,
// and as the main part of a sound package, so that mutations reach the XML reading
// instead of failing the zip's checksum.
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/zip_builder.h"

#include <cstddef>
#include <cstdint>

namespace {

void Read(const QByteArray& bytes)
{
    try {
        kantiro::ReadDocxText(bytes);
    } catch (const kantiro::EDocumentError&) {
        // Refusing damaged input is a correct outcome.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Read(input);
    Read(kantiro::test::BuildZip({{"word/document.xml", input}}));
    return 0;
}
