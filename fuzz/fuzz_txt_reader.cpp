// Text files: decoding by byte-order mark, then the line cleaning of the import.
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/readers/text_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadPlainText(QByteArrayView(data, static_cast<qsizetype>(size)));
    kantiro::CleanImportedText(text, QStringLiteral("fuzz.txt"));
    return 0;
}
