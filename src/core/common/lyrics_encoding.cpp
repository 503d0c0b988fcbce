/*
 * Converts lyric event bytes to and from QString in either of the two encodings, and judges
 * whether a run of byte strings reads as UTF-8. Decoding and encoding choose Qt's UTF-8 conversion
 * or the Windows-1252 helpers by the encoding passed in. TUtf8Evidence walks each string with
 * SequenceLength and keeps two facts across calls: whether every non-ASCII byte began a
 * well-formed sequence, and whether any did.
 */
#include "common/lyrics_encoding.h"

#include "common/cp1252.h"

namespace kantiro {

namespace {

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `at`, or 0: no overlong forms, no surrogates,
// nothing above U+10FFFF.
size_t SequenceLength(std::string_view bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrowed second-byte ranges: after 0xE0 only 0xA0..0xBF, since 0xE0 0x80 would spell a
        // code point below U+0800 in three bytes; after 0xED at most 0x9F, which keeps out the
        // surrogates U+D800..U+DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length check comes first, so a sequence cut off by the end of the string returns 0
    // before any byte past the end is read.
    if (bytes.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(at + i)))
            return 0;
    return length;
}

}  // namespace

QString DecodeLyricBytes(std::string_view bytes, TLyricsEncoding encoding)
{
    if (encoding == TLyricsEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return DecodeWindows1252(bytes);
}

std::string EncodeLyricText(const QString& text, TLyricsEncoding encoding)
{
    if (encoding == TLyricsEncoding::Utf8)
        return text.toStdString();
    return EncodeWindows1252(text);
}

QString LyricsEncodingName(TLyricsEncoding encoding)
{
    return encoding == TLyricsEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

void TUtf8Evidence::Add(std::string_view bytes)
{
    size_t at = 0;
    // Once one string has failed, valid_ stays false and every later Add returns at once, so one
    // bad string decides the whole series.
    while (valid_ && at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t length = SequenceLength(bytes, at);
        valid_ = length > 0;
        multiByte_ = multiByte_ || valid_;
        at += length;
    }
}

}  // namespace kantiro
