/*
 * Tests the reader for binary Word documents. BuildWordDocument assembles a document from a
 * TWordDocumentLayout, and ReadDocText returns its main text with Word marks turned into line
 * breaks. Damaged or unsupported input throws EDocumentError, whose message ErrorOf returns.
 */
#include "lyrics/readers/doc_reader.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/reader_fixtures.h"
#include "lyrics/readers/word_document_builder.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

const std::string kDamaged = "Die Datei ist beschädigt oder kein gültiges Word-Dokument.";

QString Read(const std::string& bytes)
{
    return ReadDocText(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Returns the error message, or "(no error)" when the read succeeds, so an unexpected success
// shows up in the comparison.
std::string ErrorOf(const std::string& bytes)
{
    try {
        Read(bytes);
    } catch (const EDocumentError& error) {
        return error.Message().toStdString();
    }
    return "(no error)";
}

TEST(DocReader, ReadsEightBitAndSixteenBitPieces)
{
    TWordDocumentLayout layout;
    // The first piece is 8-bit text and the second is UTF-16. Both come out as text, and each
    // paragraph mark ends a line.
    layout.pieces = {{"Gr\xFC\xDF" "e \x92\r"}, {Utf16Le(u"Lied \u20AC \u0416\r"), false}};
    EXPECT_EQ(Read(BuildWordDocument(layout)), QStringLiteral("Grüße ’\nLied € Ж\n"));

    layout.flags = 0;  // the table stream is 0Table
    EXPECT_EQ(Read(BuildWordDocument(layout)), QStringLiteral("Grüße ’\nLied € Ж\n"));
}

TEST(DocReader, TurnsWordMarksIntoLines)
{
    TWordDocumentLayout layout;
    // Line break, cell and row marks, page break, paragraph mark, tab, non-breaking and
    // optional hyphen, picture and drawing anchors.
    layout.pieces = {{"a\x0B" "b\x07" "c\x07\x07" "d\x0C" "e\x0D\x0C" "f\x09g\x1Eh\x1Fi\x01\x08j\r"}};
    // A double row mark, and a paragraph mark followed by a page break, each yield only one line
    // break. The tab stays, one hyphen becomes "-", the other vanishes, and the anchors are
    // dropped.
    EXPECT_EQ(Read(BuildWordDocument(layout)), QStringLiteral("a\nb\nc\nd\ne\nf\tg-hij\n"));
}

TEST(DocReader, KeepsFieldResultsAndDropsInstructions)
{
    TWordDocumentLayout layout;
    // Nested fields keep only the outer result, so the IF field, whose instruction holds a whole
    // PAGE field, still yields only "yes".
    layout.pieces = {{"\x13 HYPERLINK \"x\" \x14shown\x15 \x13 IF \x13 PAGE \x14" "1\x15 = 1 \x14yes\x15!\r"}};
    EXPECT_EQ(Read(BuildWordDocument(layout)), QStringLiteral("shown yes!\n"));
}

TEST(DocReader, ReadsOnlyTheMainDocument)
{
    TWordDocumentLayout layout;
    layout.pieces = {{"Haupt\r"}, {"Fu\xDFnote\r"}};
    // A mainTextLength of 6 covers exactly "Haupt" and its paragraph mark, so the second piece
    // lies outside the main text.
    layout.mainTextLength = 6;
    EXPECT_EQ(Read(BuildWordDocument(layout)), QStringLiteral("Haupt\n"));
}

TEST(DocReader, DamagedOrUnsupportedDocumentsAreReported)
{
    const TWordDocumentLayout sound{.pieces = {{"Lied\r"}}};
    auto broken = [&](auto change) {
        TWordDocumentLayout layout = sound;
        change(layout);
        return ErrorOf(BuildWordDocument(layout));
    };
    // Each change breaks one header or table value. Every case except the old-version and password
    // ones gives the same damaged message.
    EXPECT_EQ(ErrorOf(""), kDamaged);
    EXPECT_EQ(ErrorOf(std::string(2048, 'x')), kDamaged);
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.magic = 0x1234; }), kDamaged);
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.magic = 0xA5DC; }),
              "Das Word-Dokument stammt aus einer Version vor Word 97 und kann nicht gelesen werden.");
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.flags |= 0x0100; }),
              "Das Word-Dokument ist mit einem Kennwort geschützt und kann nicht gelesen werden.");
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.firstPieceFc = 0x3FFFFFF0; }), kDamaged);
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.firstPieceFc = 0x7FFFFFF0; }), kDamaged);
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.clxLength = 0x10000000; }), kDamaged);
    EXPECT_EQ(broken([](TWordDocumentLayout& layout) { layout.mainTextLength = 0xFFFFFFFF; }), kDamaged);
}

TEST(DocReader, CyclicSectorChainsEndWithAnError)
{
    for (TOle2Chains chains : {TOle2Chains::StreamLoopsBack, TOle2Chains::DirectoryLoopsOnItself}) {
        // Both kinds of looping sector chain must end with the damaged message.
        const TWordDocumentLayout layout{.pieces = {{"Lied\r"}}, .chains = chains};
        EXPECT_EQ(ErrorOf(BuildWordDocument(layout)), kDamaged);
    }
}

TEST(DocReader, CutOffFileIsReported)
{
    const std::optional<QByteArray> fixture = LyricsFixture(QStringLiteral("lied.doc"));
    if (!fixture)
        GTEST_SKIP() << "lyrics fixtures not present";
    // Cutting the fixture to 600 bytes, to half its size, and to 512 bytes short of its end each
    // gives the damaged message.
    for (qsizetype length : {qsizetype{600}, fixture->size() / 2, fixture->size() - 512})
        EXPECT_EQ(ErrorOf(fixture->first(length).toStdString()), kDamaged) << length;
}

}  // namespace
