/*
 * Extracts the body text of a .docx package. TZipArchive opens the archive, and MainPartName finds
 * the main part through the package relationships. BodyText streams that part with
 * QXmlStreamReader and hands each WordprocessingML start element to ReadWordElement. It appends a
 * line end at the close of every paragraph. A missing main part or an XML error is thrown as
 * EDocumentError with the damaged-file message.
 */
#include "lyrics/readers/docx_reader.h"

#include "lyrics/readers/document_error.h"
#include "lyrics/readers/xml_tokens.h"
#include "lyrics/readers/zip_archive.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace kantiro {

namespace {

// Both the transitional and the strict WordprocessingML namespaces are accepted as Word elements.
constexpr QLatin1StringView kWordNamespace("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
constexpr QLatin1StringView kStrictWordNamespace("http://purl.oclc.org/ooxml/wordprocessingml/main");
// Used to skip the Fallback branch of markup-compatibility content.
constexpr QLatin1StringView kCompatibilityNamespace("http://schemas.openxmlformats.org/markup-compatibility/2006");

QString DamagedMessage()
{
    return QCoreApplication::translate("DocxReader", "Die Datei ist beschädigt oder kein gültiges Word-Dokument.");
}

// The package names its main part in its relationships; nearly always word/document.xml.
QByteArray MainPartName(const TZipArchive& archive)
{
    // The fallback serves when the relationships part is absent, names no officeDocument, or gives
    // an empty target.
    const QByteArray fallback = "word/document.xml";
    const std::optional<QByteArray> relationships = archive.Read("_rels/.rels");
    if (!relationships)
        return fallback;
    QXmlStreamReader xml(*relationships);
    while (!xml.atEnd()) {
        if (ReadNextToken(xml, DamagedMessage()) != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.value(QLatin1StringView("Type")).endsWith(u"/officeDocument"))
            continue;
        QStringView target = attributes.value(QLatin1StringView("Target"));
        // An absolute target such as "/word/document.xml" is looked up as the entry
        // word/document.xml.
        while (target.startsWith(u'/'))
            target = target.sliced(1);
        return target.isEmpty() ? fallback : target.toUtf8();
    }
    return fallback;
}

bool IsWordElement(const QXmlStreamReader& xml)
{
    return xml.namespaceUri() == kWordNamespace || xml.namespaceUri() == kStrictWordNamespace;
}

// Elements whose content is no text of the body: properties (their tab stops are no tabs),
// text boxes, tracked deletions and moves, symbol-font characters.
bool IsSkippedElement(QStringView name)
{
    return name == u"pPr" || name == u"rPr" || name == u"sectPr" || name == u"txbxContent" || name == u"del" ||
           name == u"moveFrom" || name == u"sym";
}

void AppendLineEnd(QString& text) { text.append(QLatin1Char('\n')); }

// A page break closes the line it ends, without an empty line of its own.
void AppendParagraphBreak(QString& text)
{
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
}

void ReadWordElement(QXmlStreamReader& xml, QString& text)
{
    const QStringView name = xml.name();
    // skipCurrentElement consumes the whole subtree, so the t elements inside properties, text
    // boxes or deletions never reach the branch below.
    if (IsSkippedElement(name)) {
        xml.skipCurrentElement();
    } else if (name == u"t") {
        // IncludeChildElements reads on to the matching end element and joins the text of any
        // nested elements.
        text.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    } else if (name == u"tab" || name == u"ptab") {
        text.append(QLatin1Char('\t'));
    } else if (name == u"br") {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QLatin1StringView type("type");
        // Only a page break is treated as a paragraph end. Other break types, or none, become a
        // plain line end.
        if (attributes.value(kWordNamespace, type) == u"page" || attributes.value(kStrictWordNamespace, type) == u"page")
            AppendParagraphBreak(text);
        else
            AppendLineEnd(text);
    } else if (name == u"cr") {
        // A carriage return element ends the line like a plain break.
        AppendLineEnd(text);
    } else if (name == u"noBreakHyphen") {
        text.append(QLatin1Char('-'));
    }
}

QString BodyText(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    QString text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = ReadNextToken(xml, DamagedMessage());
        if (token == QXmlStreamReader::StartElement) {
            // Only elements in a Word namespace are handled. Other start elements are passed over,
            // but their children are still read.
            if (IsWordElement(xml))
                ReadWordElement(xml, text);
            else if (xml.namespaceUri() == kCompatibilityNamespace && xml.name() == u"Fallback")
                xml.skipCurrentElement();  // the same content again, for older readers
        } else if (token == QXmlStreamReader::EndElement && IsWordElement(xml) && xml.name() == u"p") {
            // Every paragraph end adds '\n', so an empty paragraph yields an empty line, unlike a
            // page break.
            AppendLineEnd(text);
        }
    }
    // An XML error stops the loop and is reported as a damaged document.
    if (xml.hasError())
        throw EDocumentError(DamagedMessage());
    return text;
}

}  // namespace

QString ReadDocxText(QByteArrayView data)
{
    const TZipArchive archive(data, DamagedMessage());
    const std::optional<QByteArray> document = archive.Read(MainPartName(archive).constData());
    if (!document)
        throw EDocumentError(DamagedMessage());
    return BodyText(*document);
}

}  // namespace kantiro
