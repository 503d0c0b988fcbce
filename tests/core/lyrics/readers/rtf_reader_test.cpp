/*
 * Checks the RTF reader against small inline documents, one expected text per case, plus a bound
 * on group nesting. Each TRtfCase carries a description, the raw RTF and the text the reader must
 * give. The description names a failing case through PrintTo and the streamed message.
 */
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

using namespace kantiro;

namespace {

struct TRtfCase {
    const char* what;
    std::string rtf;
    QString text;
};

void PrintTo(const TRtfCase& rtfCase, std::ostream* out) { *out << rtfCase.what; }

class RtfReaderCase : public testing::TestWithParam<TRtfCase> {};

TEST_P(RtfReaderCase, GivesThePlainText)
{
    const std::string& rtf = GetParam().rtf;
    EXPECT_EQ(ReadRtfText(QByteArrayView(rtf.data(), static_cast<qsizetype>(rtf.size()))).toStdString(),
              GetParam().text.toStdString())
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfReaderCase,
    testing::Values(
        TRtfCase{"paragraph, line, tab", R"({\rtf1 a\par b\line c\tab d})", QStringLiteral("a\nb\nc\td")},
        TRtfCase{"parameters and the space delimiter", R"({\rtf1\fs24 a\b0  b\fs-12x})", QStringLiteral("a bx")},
        TRtfCase{"source line ends are no text", "{\\rtf1 a\r\nb\\\nc}", QStringLiteral("ab\nc")},
        TRtfCase{"hex bytes in Windows-1252", R"({\rtf1\ansi \'e4\'df\'80\'92})", QStringLiteral("äß€’")},
        TRtfCase{"hex bytes in the document's code page", R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})",
                 QStringLiteral("Аб")},
        TRtfCase{"unknown code page falls back", R"({\rtf1\ansicpg99999 \'e4})", QStringLiteral("ä")},
        TRtfCase{"unicode with its fallback skipped", R"({\rtf1 don\u8217\'92t \uc2\u8364 EUx\uc0\u228 y})",
                 QStringLiteral("don’t €xäy")},
        TRtfCase{"negative unicode forms a surrogate pair", R"({\rtf1\uc0\u-10180\u-8267})",
                 QString::fromUtf8("\U0001F3B5")},
        TRtfCase{"a group ends the fallback", R"({\rtf1 {\u252}x})", QStringLiteral("üx")},
        TRtfCase{"ignorable and known destinations",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0;}{\stylesheet{\s1 Heading;}})"
                 R"({\info{\title T}}{\*\generator G;}{\header H}{\footer F}{\pict 0102}{\*\unknown U}text})",
                 QStringLiteral("text")},
        TRtfCase{"field result kept, instruction dropped",
                 R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}}})", QStringLiteral("shown")},
        TRtfCase{"list number text kept", R"({\rtf1{\listtext 1.\tab}Verse\par})", QStringLiteral("1.\tVerse\n")},
        TRtfCase{"control symbols", R"({\rtf1 a\~b\-c\_d\{\}\\})", QStringLiteral("a\u00A0bc-d{}\\")},
        TRtfCase{"page and section breaks end a paragraph once", R"({\rtf1 a\page b\par\page c\sect d})",
                 QStringLiteral("a\nb\nc\nd")},
        TRtfCase{"table cells become lines", R"({\rtf1\intbl A\cell B\cell\row C\par})",
                 QStringLiteral("A\nB\nC\n")},
        TRtfCase{"binary data may hold braces", R"({\rtf1 a{\pict\bin2 }{}b})", QStringLiteral("ab")},
        TRtfCase{"upr keeps only its unicode part", R"({\rtf1 {\upr{ansi}{\*\ud{uni}}}})", QStringLiteral("uni")},
        TRtfCase{"only the document group is read", " \r\n{\\rtf1 a}garbage", QStringLiteral("a")},
        TRtfCase{"truncated input ends quietly", R"({\rtf1 abc\'e)", QStringLiteral("abc")},
        TRtfCase{"not RTF is read as plain text", "Lied\r\nZeile \xE4", QStringLiteral("Lied\r\nZeile ä")}),
    [](const testing::TestParamInfo<TRtfCase>& param) { return "Case" + std::to_string(param.index); });

TEST(RtfReader, RefusesNestingDeeperThanAnyDocument)
{
    // A hundred thousand unclosed groups must end in EDocumentError instead of nesting without
    // bound.
    const std::string hostile = "{\\rtf1 " + std::string(100000, '{');
    EXPECT_THROW(ReadRtfText(QByteArrayView(hostile.data(), static_cast<qsizetype>(hostile.size()))),
                 EDocumentError);

    // Four hundred groups inside the document group, 401 levels in all, stay within the bound and
    // read normally.
    const std::string deep = "{\\rtf1 " + std::string(400, '{') + "x" + std::string(401, '}');
    EXPECT_EQ(ReadRtfText(QByteArrayView(deep.data(), static_cast<qsizetype>(deep.size()))), QStringLiteral("x"));
}

}  // namespace
