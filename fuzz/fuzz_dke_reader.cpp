// Feeds arbitrary bytes to the DKE reader and turns its times into positions of a song.
#include "lyrics/dke_file.h"
#include "lyrics/readers/plain_text_reader.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/tempo_map.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// A song with a tempo change, so that times fall into more than one zone.
const kantiro::TSong& Song()
{
    static kantiro::TSong song;
    static bool built = false;
    if (!built) {
        const std::string bytes("MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                                "MTrk\0\0\0\x14\0\xFF\x51\x03\x07\xA1\x20\x83\x60\xFF\x51\x03\x0F\x42\x40\x8F\x00\xFF\x2F\x00",
                                42);
        kantiro::DecodeMidiBytes(song, bytes, kantiro::TSettings());
        kantiro::CompleteTempoAndMetreLists(song);
        kantiro::SetTimeZones(song);
        kantiro::SetTimePositions(song);
        built = true;
    }
    return song;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = kantiro::ReadPlainText(QByteArrayView(data, static_cast<qsizetype>(size)));
    const kantiro::TDkeParse parsed = kantiro::ParseDke(text);
    for (const kantiro::TDkeLine& line : parsed.Lines)
        (void)kantiro::TimeToSongPosition(Song(), line.Time);
    return 0;
}
