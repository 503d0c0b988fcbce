/*
 * Tests lyric encoding. TUtf8Evidence is fed one syllable at a time and calls the song UTF-8 only
 * when every syllable is valid UTF-8 on its own and at least one multi-byte sequence appears.
 * EncodeLyricText and DecodeLyricBytes must round-trip text in both encodings.
 */
#include "common/lyrics_encoding.h"
#include "common/qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kantiro;

TEST(LyricsEncoding, Utf8NeedsValidBytesEverywhereAndOneMultiByteSequence)
{
    struct TCase {
        std::vector<std::string> Syllables;
        bool Utf8;
    };
    const TCase cases[] = {
        {{"Der ", "H\xC3\xB6l", "le"}, true},
        {{"plain ", "ascii"}, false},                          // nothing that needs UTF-8
        {{"\xC3\xB6", "\xF6"}, false},                         // one Windows-1252 byte spoils it
        {{"\xF0\x9F\x8E\xB5", "\xE2\x82\xAC"}, true},          // four and three bytes
        {{"\xC3"}, false},                                     // cut off at the end of a syllable
        {{"\xC3", "\xB6"}, false},                             // a character split over two syllables
        {{"\xC0\x80"}, false},                                 // overlong
        {{"\xED\xA0\x80"}, false},                             // a surrogate
        {{"\xF4\x90\x80\x80"}, false},                         // beyond U+10FFFF
        {{"\xE0\x9F\xBF"}, false},                             // overlong three-byte form
    };
    for (const TCase& c : cases) {
        // A fresh evidence object for each case keeps one case's verdict from carrying into the
        // next.
        TUtf8Evidence evidence;
        for (const std::string& syllable : c.Syllables)
            evidence.Add(syllable);
        // PrintToString shows the syllables of a failing case.
        EXPECT_EQ(evidence.IsUtf8(), c.Utf8) << ::testing::PrintToString(c.Syllables);
    }
}

TEST(LyricsEncoding, TextSurvivesBothEncodingsWhereItFits)
{
    const QString text = QString::fromUtf8("Größe – 5 €");
    // The literal is split before "e" because a hex escape would otherwise take the following "e"
    // as one more hex digit.
    EXPECT_EQ(EncodeLyricText(text, TLyricsEncoding::Utf8), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 5 \xE2\x82\xAC");
    // The same split after \xDF keeps "e" a separate character.
    EXPECT_EQ(EncodeLyricText(text, TLyricsEncoding::Windows1252), "Gr\xF6\xDF" "e \x96 5 \x80");
    for (TLyricsEncoding encoding : {TLyricsEncoding::Utf8, TLyricsEncoding::Windows1252})
        EXPECT_EQ(DecodeLyricBytes(EncodeLyricText(text, encoding), encoding), text);
    // A character outside the code page encodes as a single '?'.
    EXPECT_EQ(EncodeLyricText(QString::fromUtf8("\u0416"), TLyricsEncoding::Windows1252), "?");
}
