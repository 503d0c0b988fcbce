// Feeds arbitrary bytes as the sidecar LRC file of an audio song: decoding, stamps, enhanced
// word stamps, the offset, the tags of our own and the lines kept as they are; then writes it
// back and reads it again. Written once, what is read must come back unchanged with every
// further writing and reading (stamps and words rounded to hundredths once are stable).
#include "lyrics/formats/lrc_sidecar.h"
#include "lyrics/readers/plain_text_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString Written(const kantiro::TSidecar& sidecar)
{
    return kantiro::SidecarText(sidecar.KeptLines, sidecar.Key.value_or(0), sidecar.Tempo.value_or(100), sidecar.Lines);
}

bool SameLines(const kantiro::TSidecar& a, const kantiro::TSidecar& b)
{
    if (a.Lines.size() != b.Lines.size() || a.KeptLines != b.KeptLines || a.Key != b.Key || a.Tempo != b.Tempo)
        return false;
    for (size_t i = 0; i < a.Lines.size(); ++i)
        if (a.Lines[i].Ms != b.Lines[i].Ms || a.Lines[i].Text != b.Lines[i].Text || a.Lines[i].Words != b.Lines[i].Words)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadPlainText(QByteArrayView(data, static_cast<qsizetype>(size)));
    const kantiro::TSidecar first = kantiro::ParseSidecar(text);
    if (first.TooLong)
        return 0;
    const kantiro::TSidecar second = kantiro::ParseSidecar(Written(first));
    const kantiro::TSidecar third = kantiro::ParseSidecar(Written(second));
    if (!SameLines(second, third))
        std::abort();
    (void)kantiro::WordStampsOf(third.Lines);
    return 0;
}
