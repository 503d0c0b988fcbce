// Feeds arbitrary bytes to the DKE reader and turns its times into positions of a song.
#include "fuzz_song.h"

#include "lyrics/formats/dke_file.h"
#include "lyrics/readers/plain_text_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadPlainText(QByteArrayView(data, static_cast<qsizetype>(size)));
    const kantiro::TDkeParse parsed = kantiro::ParseDke(text);
    for (const kantiro::TDkeLine& line : parsed.Lines)
        (void)kantiro::TimeToSongPosition(kantiro::fuzz::TwoZoneSong(), line.Time);
    return 0;
}
