// OpenDocument texts: any input either reads or is refused with EDocumentError.
// Each input is tried twice: as a whole file, which mostly exercises the zip container,
// and as content.xml of a sound package, so that mutations reach the XML reading
// instead of failing the zip's checksum.
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/odt_reader.h"
#include "lyrics/readers/zip_builder.h"

#include <cstddef>
#include <cstdint>

namespace {

void Read(const QByteArray& bytes)
{
    try {
        kantiro::ReadOdtText(bytes);
    } catch (const kantiro::EDocumentError&) {
        // Refusing damaged input is a correct outcome.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Read(input);
    Read(kantiro::test::BuildZip({{"content.xml", input}}));
    return 0;
}
