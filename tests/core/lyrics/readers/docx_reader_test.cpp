/*
 * Checks the DOCX reader on small documents zipped in memory and on a shared fixture. DocumentXml
 * wraps a body fragment in the WordprocessingML document and body elements, and Docx zips it as
 * word/document.xml. The parameterised cases compare the reader's text with the expected lines.
 * ErrorOf turns a thrown EDocumentError into its message so that damaged inputs can be compared
 * with kDamaged.
 */
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/reader_fixtures.h"
#include "lyrics/readers/zip_builder.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// Every damaged input below must give this one message, whatever went wrong inside the package.
const QString kDamaged = QStringLiteral("Die Datei ist beschädigt oder kein gültiges Word-Dokument.");

QByteArray DocumentXml(const QByteArray& body)
{
    // The mc prefix is declared for the text-box case, whose AlternateContent markup needs it to
    // be namespace-valid XML.
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
           R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)" +
           body + "</w:body></w:document>";
}

QByteArray Docx(const QByteArray& body)
{
    return BuildZip({{"word/document.xml", DocumentXml(body)}});
}

std::string ErrorOf(const QByteArray& data)
{
    try {
        ReadDocxText(data);
    } catch (const EDocumentError& error) {
        return error.Message().toStdString();
    }
    // Reached only when the reader accepted the input; the marker then shows up in the failed
    // comparison.
    return "(no error)";
}

struct TDocxCase {
    const char* what;
    QByteArray body;
    QString text;
};

void PrintTo(const TDocxCase& docxCase, std::ostream* out) { *out << docxCase.what; }

class DocxReaderCase : public testing::TestWithParam<TDocxCase> {};

TEST_P(DocxReaderCase, GivesThePlainText)
{
    EXPECT_EQ(ReadDocxText(Docx(GetParam().body)).toStdString(), GetParam().text.toStdString());
}

// For example, in the page-break case the first paragraph yields "a\nb\n" and the paragraph
// holding only a page break yields a single "\n". The last paragraph yields "c\n", so a break at a
// paragraph's end adds no second line end. Cases are named Case0, Case1 and so on because their
// descriptions hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Docx, DocxReaderCase,
    testing::Values(
        TDocxCase{"runs are joined as they are",
                  R"(<w:p><w:r><w:t xml:space="preserve">Am Abend </w:t></w:r><w:r><w:t>geht</w:t></w:r></w:p><w:p/>)",
                  QStringLiteral("Am Abend geht\n\n")},
        TDocxCase{"tabs and manual line breaks",
                  R"(<w:p><w:r><w:t>G</w:t><w:tab/><w:t>Am</w:t><w:br/><w:t>La</w:t><w:cr/><w:t>x</w:t>)"
                  R"(<w:br w:type="column"/><w:t>y</w:t></w:r></w:p>)",
                  QStringLiteral("G\tAm\nLa\nx\ny\n")},
        TDocxCase{"a page break ends the line once",
                  R"(<w:p><w:r><w:t>a</w:t><w:br w:type="page"/><w:t>b</w:t></w:r></w:p>)"
                  R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p><w:p><w:r><w:t>c</w:t></w:r></w:p>)",
                  QStringLiteral("a\nb\n\nc\n")},
        TDocxCase{"tab stops of the paragraph are no text",
                  R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)",
                  QStringLiteral("x\n")},
        TDocxCase{"field result kept, instruction dropped",
                  R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
                  R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>3</w:t></w:r>)"
                  R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)",
                  QStringLiteral("3\n")},
        TDocxCase{"deleted text and text boxes are left out",
                  R"(<w:p><w:del><w:r><w:delText>alt</w:delText></w:r></w:del><w:ins><w:r><w:t>neu</w:t></w:r></w:ins>)"
                  R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><w:txbxContent><w:p><w:r>)"
                  R"(<w:t>Box</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict>)"
                  R"(<w:t>Box</w:t></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>)",
                  QStringLiteral("neu\n")},
        TDocxCase{"table cells are paragraphs",
                  R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>A</w:t></w:r></w:p></w:tc>)"
                  R"(<w:tc><w:p><w:r><w:t>B</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)",
                  QStringLiteral("A\nB\n")},
        TDocxCase{"hyphens",
                  R"(<w:p><w:r><w:t>Fluss</w:t><w:softHyphen/><w:t>ufer</w:t><w:noBreakHyphen/><w:t>x</w:t></w:r></w:p>)",
                  QStringLiteral("Flussufer-x\n")}),
    [](const testing::TestParamInfo<TDocxCase>& param) { return "Case" + std::to_string(param.index); });

// The zip holds no word/document.xml, so the text can only come from following the officeDocument
// relationship to its absolute target /word/main.xml.
TEST(DocxReader, FindsTheMainPartThroughTheRelationships)
{
    const QByteArray relationships =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument")"
        R"( Target="/word/main.xml"/></Relationships>)";
    const QByteArray docx = BuildZip({{"_rels/.rels", relationships},
                                      {"word/main.xml", DocumentXml("<w:p><w:r><w:t>Lied</w:t></w:r></w:p>")}});
    EXPECT_EQ(ReadDocxText(docx), QStringLiteral("Lied\n"));
}

TEST(DocxReader, DamagedDocumentsAreReported)
{
    // A plain string is no zip, the second package lacks any main part, and the third holds XML
    // that never closes its elements.
    EXPECT_EQ(ErrorOf("not a zip at all"), kDamaged.toStdString());
    EXPECT_EQ(ErrorOf(BuildZip({{"word/other.xml", DocumentXml("")}})), kDamaged.toStdString());
    EXPECT_EQ(ErrorOf(Docx("<w:p><w:r><w:t>open")), kDamaged.toStdString());
    // Entities of a document type declaration could expand a small part beyond any bound.
    const QByteArray entities = R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">]>)"
                                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                                R"(<w:body><w:p><w:r><w:t>&a;&a;</w:t></w:r></w:p></w:body></w:document>)";
    EXPECT_EQ(ErrorOf(BuildZip({{"word/document.xml", entities}})), kDamaged.toStdString());

    const std::optional<QByteArray> fixture = LyricsFixture(QStringLiteral("lied.docx"));
    if (!fixture)
        GTEST_SKIP() << "lyrics fixtures not present";
    // Half of a real document's bytes must also be reported as damaged rather than read in part.
    EXPECT_EQ(ErrorOf(fixture->first(fixture->size() / 2)), kDamaged.toStdString());
}

}  // namespace
