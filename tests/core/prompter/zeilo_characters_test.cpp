/*
 * Tests the byte mapping of the prompter character set and the code-point helpers.
 * EncodeZeiloCharacter yields at most two bytes: printable ASCII, 13 and 127 pass as one byte;
 * tab, 10, 0 and codes 128 to 155 yield none. From 156 on a character becomes 27 plus a second
 * byte, with 255 and everything beyond Latin-1 sharing 27, 39. DecodeZeiloEscape maps a second
 * byte back to its Latin-1 character, and the length and slicing helpers count a surrogate pair as
 * one character.
 */
#include "prompter/zeilo_characters.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kantiro;

TEST(ZeiloCharacters, TravelAsTheDeviceTakesThem)
{
    struct Case {
        char32_t code;
        std::vector<int> bytes;
    } cases[] = {
        {U'A', {65}},   {13, {13}},        {U' ', {32}},        {127, {127}},       {U'\t', {}},
        {10, {}},       {0, {}},           {128, {}},           {155, {}},          {156, {27, 28}},
        {U'ß', {27, 95}}, {U'ä', {27, 100}}, {U'ö', {27, 118}}, {U'ü', {27, 124}}, {254, {27, 126}},
        {255, {27, 39}}, {U'€', {27, 39}}, {U'😀', {27, 39}},
    };
    for (const Case& c : cases) {
        const TZeiloCharacterBytes encoded = EncodeZeiloCharacter(c.code);
        // Only the first Count entries of Bytes are valid.
        const std::vector<int> bytes(encoded.Bytes, encoded.Bytes + encoded.Count);
        EXPECT_EQ(bytes, c.bytes) << "code " << static_cast<uint32_t>(c.code);
    }
}

TEST(ZeiloCharacters, EscapedBytesReadBackAsLatin1)
{
    EXPECT_EQ(DecodeZeiloEscape(100), QChar(u'ä'));
    EXPECT_EQ(DecodeZeiloEscape(95), QChar(u'ß'));
    EXPECT_EQ(DecodeZeiloEscape(126), QChar(char16_t(254)));
}

TEST(ZeiloCharacters, TextIsMeasuredInCodePoints)
{
    const QString text = QStringLiteral("a😀b");
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(CodePointCount(text), 3);
    std::vector<char32_t> codes;
    ForEachCodePoint(text, [&codes](char32_t code) { codes.push_back(code); });
    EXPECT_EQ(codes, (std::vector<char32_t>{U'a', U'😀', U'b'}));
    // LeftCodePoints keeps a surrogate pair whole and returns the entire text when asked for more
    // than it holds.
    EXPECT_EQ(LeftCodePoints(text, 2), QStringLiteral("a😀"));
    EXPECT_EQ(LeftCodePoints(text, 10), text);
    // A lone surrogate is a character of its own.
    EXPECT_EQ(CodePointCount(QString(QChar(0xD800))), 1);
}
