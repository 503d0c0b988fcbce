#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kantiro {

// How a song's lyric events spell their text. Songs made on Windows use its code page; many
// newer songs carry UTF-8, and such a song keeps UTF-8 when its lyrics are written again.
enum class TLyricsEncoding { Windows1252, Utf8 };

QString DecodeLyricBytes(std::string_view bytes, TLyricsEncoding encoding);
// Windows-1252: characters without a byte become '?'.
std::string EncodeLyricText(const QString& text, TLyricsEncoding encoding);

// "UTF-8" or "Windows-1252".
QString LyricsEncodingName(TLyricsEncoding encoding);

// Tells whether a series of byte strings, taken together, is UTF-8 that needs more than
// ASCII: every string valid UTF-8 on its own, at least one multi-byte sequence among them.
class TUtf8Evidence {
public:
    void Add(std::string_view bytes);
    bool IsUtf8() const { return valid_ && multiByte_; }

private:
    bool valid_ = true;
    bool multiByte_ = false;
};

}  // namespace kantiro
