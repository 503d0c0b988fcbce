/*
 * Maps lyric characters to the prompter's bytes, and counts or cuts text by Unicode code points
 * rather than UTF-16 units.
 */
#include "prompter/zeilo_characters.h"

#include "prompter/zeilo_wire.h"

namespace kantiro {

TZeiloCharacterBytes EncodeZeiloCharacter(char32_t code)
{
    // 'A' (65) becomes one byte, and 233 becomes an escape plus 105. Control codes other than the
    // line break, and codes 128 to 155, give Count 0 and are dropped.
    if (code == zeilo::kLineBreak || (code >= 32 && code <= 127))
        return {1, {static_cast<uint8_t>(code), 0}};
    if (code >= 156 && code <= 254)
        return {2, {zeilo::kEscape, static_cast<uint8_t>(code - 128)}};
    if (code >= 255)
        return {2, {zeilo::kEscape, zeilo::kUnshowable}};
    return {};
}

QChar DecodeZeiloEscape(uint8_t byte)
{
    // This undoes the escape offset: byte 105 gives 233. The high bit is masked first.
    return QChar(static_cast<char16_t>((byte & 0x7F) + 128));
}

qsizetype CodePointCount(const QString& text)
{
    qsizetype count = 0;
    ForEachCodePoint(text, [&count](char32_t) { ++count; });
    return count;
}

QString LeftCodePoints(const QString& text, qsizetype count)
{
    qsizetype units = 0;
    // A valid surrogate pair advances two units for one code point, and a lone surrogate advances
    // one. For example, count 1 on a clef sign followed by "x" keeps 2 units.
    for (qsizetype seen = 0; units < text.size() && seen < count; ++seen)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate()
                     ? 2
                     : 1;
    return text.left(units);
}

}  // namespace kantiro
