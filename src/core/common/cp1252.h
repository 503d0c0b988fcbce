#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kantiro {

// Windows-1252, the code page of lyric bytes and of text files made on Windows.
// The five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters
// of the same code, as Windows itself does, so every byte string survives a round trip.
QString DecodeWindows1252(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'.
std::string EncodeWindows1252(const QString& text);

// Whether every character of the text has a Windows-1252 byte.
bool FitsWindows1252(const QString& text);

}  // namespace kantiro
