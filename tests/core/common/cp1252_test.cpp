/*
 * Checks the Windows-1252 conversions: every byte value 0–255 decodes and encodes back unchanged,
 * typographic and German characters map to their code-page bytes both ways, and characters outside
 * the page encode as '?'.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

using namespace kantiro;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

TEST(Cp1252, TypographicCharactersUseTheirWindowsBytes)
{
    const QString text = QString::fromUtf8("€ – … „“ ‚‘’ äöüß");
    const std::string bytes = EncodeWindows1252(text);
    EXPECT_EQ(bytes, std::string("\x80 \x96 \x85 \x84\x93 \x82\x91\x92 \xE4\xF6\xFC\xDF"));
    EXPECT_EQ(DecodeWindows1252(bytes), text);
}

TEST(Cp1252, CharactersOutsideThePageBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a\u0416b\U0001F3B5c")), "a?b?c");
}
