// ChordPro files: decoding, chords and directives, then the line cleaning of the import.
#include "lyrics/readers/chordpro_reader.h"
#include "lyrics/readers/text_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadChordProText(QByteArrayView(data, static_cast<qsizetype>(size)));
    kantiro::CleanImportedText(text, QStringLiteral("fuzz.cho"));
    return 0;
}
