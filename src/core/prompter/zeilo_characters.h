#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// The bytes one character of a lyric travels as to the prompter.
struct TZeiloCharacterBytes {
    uint8_t Count = 0;  // 0: the device cannot take the character, it is left out
    uint8_t Bytes[2] = {0, 0};
};

TZeiloCharacterBytes EncodeZeiloCharacter(char32_t code);

// The character the device shows for an escaped byte (the byte after the escape code).
QChar DecodeZeiloEscape(uint8_t byte);

// Lyric texts are measured and sent by Unicode code points, so a character beyond the
// Basic Multilingual Plane counts once and travels once.
template <typename Visit>
void ForEachCodePoint(const QString& text, Visit visit)
{
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype k = 0; k < size; ++k) {
        char32_t code = chars[k].unicode();
        if (chars[k].isHighSurrogate() && k + 1 < size && chars[k + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(chars[k], chars[k + 1]);
            ++k;
        }
        visit(code);
    }
}

qsizetype CodePointCount(const QString& text);

// The first count code points of the text.
QString LeftCodePoints(const QString& text, qsizetype count);

}  // namespace kantiro
