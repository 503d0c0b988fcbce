// RTF documents: any input either reads or is refused with EDocumentError.
#include "lyrics/readers/rtf_reader.h"
#include "lyrics/readers/document_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        kantiro::ReadRtfText(QByteArrayView(data, static_cast<qsizetype>(size)));
    } catch (const kantiro::EDocumentError&) {
        // Refusing damaged input is a correct outcome.
    }
    return 0;
}
