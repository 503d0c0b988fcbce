/*
 * Checks the ODT reader on small packages built in memory and on a shared fixture. ContentXml
 * wraps a body fragment in office:document-content, and Odt zips it after a mimetype entry. Each
 * case compares the reader's text with the expected lines. ErrorOf maps a thrown EDocumentError to
 * its message so that damaged and oversized inputs can be compared.
 */
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/odt_reader.h"
#include "lyrics/readers/reader_fixtures.h"
#include "lyrics/readers/zip_builder.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

const QString kDamaged = QStringLiteral("Die Datei ist beschädigt oder kein gültiges OpenDocument-Textdokument.");

QByteArray ContentXml(const QByteArray& body)
{
    // All four prefixes are declared because the cases use draw:frame and dc:creator inside the
    // body.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
           R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
           R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
           R"( xmlns:dc="http://purl.org/dc/elements/1.1/"><office:body><office:text>)" +
           body + "</office:text></office:body></office:document-content>";
}

QByteArray Odt(const QByteArray& body)
{
    return BuildZip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", ContentXml(body)}});
}

std::string ErrorOf(const QByteArray& data)
{
    try {
        ReadOdtText(data);
    } catch (const EDocumentError& error) {
        return error.Message().toStdString();
    }
    return "(no error)";
}

struct TOdtCase {
    const char* what;
    QByteArray body;
    QString text;
};

void PrintTo(const TOdtCase& odtCase, std::ostream* out) { *out << odtCase.what; }

class OdtReaderCase : public testing::TestWithParam<TOdtCase> {};

TEST_P(OdtReaderCase, GivesThePlainText)
{
    EXPECT_EQ(ReadOdtText(Odt(GetParam().body)).toStdString(), GetParam().text.toStdString());
}

// In the spacing case, "C " keeps its literal space and text:c="9" adds nine more, so ten spaces
// stand between C and G; a bare text:s adds one. In the first case, white space from the file
// collapses to single spaces and vanishes at both ends of the paragraph. In the exclusion case
// only "Lied" and the " text" after the frame survive.
INSTANTIATE_TEST_SUITE_P(
    Odt, OdtReaderCase,
    testing::Values(
        TOdtCase{"white space of the file collapses",
                 "<text:p>  Am   Abend\n  geht <text:span> die</text:span> Sonne  </text:p>",
                 QStringLiteral("Am Abend geht die Sonne\n")},
        TOdtCase{"spaces, tabs and line breaks are elements",
                 R"(<text:p>C <text:s text:c="9"/>G<text:s/>x</text:p><text:p>G<text:tab/>Am<text:line-break/>La</text:p>)",
                 QStringLiteral("C          G x\nG\tAm\nLa\n")},
        TOdtCase{"headings, list items and empty paragraphs are lines",
                 R"(<text:h text:outline-level="1">Titel</text:h><text:p/><text:list><text:list-item>)"
                 R"(<text:p>eins</text:p></text:list-item></text:list>)",
                 QStringLiteral("Titel\n\neins\n")},
        TOdtCase{"notes, comments, frames and tracked deletions are left out",
                 R"(<text:tracked-changes><text:changed-region><text:deletion><text:p>alt</text:p></text:deletion>)"
                 R"(</text:changed-region></text:tracked-changes><text:p>Lied<text:note><text:note-citation>1)"
                 R"(</text:note-citation><text:note-body><text:p>Fußnote</text:p></text:note-body></text:note>)"
                 R"(<office:annotation><dc:creator>A</dc:creator><text:p>Kommentar</text:p></office:annotation>)"
                 R"(<draw:frame><draw:text-box><text:p>Box</text:p></draw:text-box></draw:frame> text</text:p>)",
                 QStringLiteral("Lied text\n")},
        TOdtCase{"a soft page break is layout only", "<text:p>a<text:soft-page-break/>b</text:p>",
                 QStringLiteral("ab\n")}),
    [](const testing::TestParamInfo<TOdtCase>& param) { return "Case" + std::to_string(param.index); });

TEST(OdtReader, RefusesSpaceRunsBeyondTheBound)
{
    // A space count of almost a hundred billion must be refused with the too-large message instead
    // of being built.
    EXPECT_EQ(ErrorOf(Odt(R"(<text:p><text:s text:c="99999999999"/></text:p>)")), TooLargeMessage().toStdString());
}

TEST(OdtReader, DamagedDocumentsAreReported)
{
    // A hundred bytes of one repeated value are no zip, the next package lacks content.xml, and
    // the third has XML that never closes.
    EXPECT_EQ(ErrorOf(QByteArray(100, '\x07')), kDamaged.toStdString());
    EXPECT_EQ(ErrorOf(BuildZip({{"styles.xml", ContentXml("")}})), kDamaged.toStdString());
    EXPECT_EQ(ErrorOf(Odt("<text:p>open")), kDamaged.toStdString());

    const std::optional<QByteArray> fixture = LyricsFixture(QStringLiteral("lied.odt"));
    if (!fixture)
        GTEST_SKIP() << "lyrics fixtures not present";
    // A real document with its last 100 bytes cut off must be reported as damaged.
    EXPECT_EQ(ErrorOf(fixture->first(fixture->size() - 100)), kDamaged.toStdString());
}

}  // namespace
