/*
 * Extracts the text of an OpenDocument text. ReadOdtText opens the zip archive and takes
 * content.xml, and BodyText streams its XML tokens. Start elements go through ReadStartElement
 * into TOdtText, end elements of text:p and text:h close lines, and character data is collapsed by
 * TOdtText. Skipped elements are read past whole with all their content. A missing content.xml or
 * any XML error throws the damaged-file message instead of giving partial text.
 */
#include "lyrics/readers/odt_reader.h"

#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/xml_tokens.h"
#include "lyrics/readers/zip_archive.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace kantiro {

namespace {

constexpr QLatin1StringView kTextNamespace("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr QLatin1StringView kOfficeNamespace("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView kDrawNamespace("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");

QString DamagedMessage()
{
    return QCoreApplication::translate("OdtReader", "Die Datei ist beschädigt oder kein gültiges OpenDocument-Textdokument.");
}

bool IsCollapsibleSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Collects the character content of paragraphs. Literal white space in the XML is layout of
// the file, not text: a run of it counts as one space, and none at the start or end of a line.
// Real runs of spaces and tabs are elements of their own.
class TOdtText {
public:
    // paragraphDepth_ counts open text:p/text:h elements, so character data counts only inside
    // one. Clearing the pending space keeps white space at a paragraph's start out of the line.
    void StartParagraph() { ++paragraphDepth_; pendingSpace_ = false; }

    void EndParagraph()
    {
        if (paragraphDepth_ == 0)
            return;
        --paragraphDepth_;
        // Every paragraph end writes one '\n', including a nested one, so an empty paragraph
        // becomes a blank line.
        EndLine();
    }

    void Characters(QStringView characters)
    {
        // Character data between elements outside any paragraph is file layout and is ignored.
        if (paragraphDepth_ == 0)
            return;
        // Example: paragraph data "  a \n b " after earlier lines gives "a b". The leading run
        // only sets the pending flag. 'a' flushes it, but the text ends in '\n', so no space is
        // written. The inner run becomes one space before 'b'. The trailing run is cleared by the
        // paragraph's EndLine.
        for (QChar c : characters) {
            if (IsCollapsibleSpace(c)) {
                pendingSpace_ = true;
            } else {
                FlushSpace();
                text_.append(c);
            }
        }
    }

    void Spaces(qsizetype count)
    {
        // A huge text:c value is refused before the string is allocated: the count is compared
        // with the room left under kMaxDocumentBytes.
        if (count > static_cast<qsizetype>(kMaxDocumentBytes) - text_.size())
            throw EDocumentError(TooLargeMessage());
        // Spaces and Tab do not check paragraphDepth_. A pending collapsed space is written first,
        // so "a <text:s text:c="2"/>" gives three spaces after "a".
        FlushSpace();
        text_.append(QString(count, QLatin1Char(' ')));
    }

    void Tab()
    {
        FlushSpace();
        text_.append(QLatin1Char('\t'));
    }

    // Shared by line breaks and paragraph ends. Clearing the flag drops white space that was
    // pending at the end of the line.
    void EndLine()
    {
        pendingSpace_ = false;
        text_.append(QLatin1Char('\n'));
    }

    QString Text() const { return text_; }

private:
    void FlushSpace()
    {
        // A collapsed space goes only between characters: never at the very start, right after a
        // line end, or after a space or tab already written.
        if (pendingSpace_ && !text_.isEmpty() && !text_.endsWith(u'\n') && !text_.endsWith(u' ') &&
            !text_.endsWith(u'\t'))
            text_.append(QLatin1Char(' '));
        pendingSpace_ = false;
    }

    QString text_;
    int paragraphDepth_ = 0;
    bool pendingSpace_ = false;
};

qsizetype SpaceCount(const QXmlStreamReader& xml)
{
    bool ok = false;
    // An attribute that is absent or does not parse as a number leaves ok false. So <text:s/>,
    // c="x" and c="-2" all give one space, and c="3" gives three.
    const qsizetype count = xml.attributes().value(kTextNamespace, QLatin1StringView("c")).toLongLong(&ok);
    return ok && count >= 0 ? count : 1;
}

// Notes, ruby annotations, comments, tracked changes and drawings hold text outside the body's
// flow. A note goes with its number, as the other formats' readers drop note marks too.
bool IsSkippedElement(const QXmlStreamReader& xml)
{
    const QStringView name = xml.name();
    // Names are compared together with the namespace URI, so the prefix a file uses does not
    // matter.
    if (xml.namespaceUri() == kTextNamespace)
        return name == u"note" || name == u"ruby-text" || name == u"tracked-changes";
    if (xml.namespaceUri() == kOfficeNamespace)
        return name == u"annotation";
    // Every element of the drawing namespace is skipped, whatever its name.
    return xml.namespaceUri() == kDrawNamespace;
}

void ReadStartElement(QXmlStreamReader& xml, TOdtText& text)
{
    if (IsSkippedElement(xml)) {
        // skipCurrentElement reads through to the matching end element. Paragraphs inside a
        // skipped note therefore never reach StartParagraph or EndParagraph, and the depth count
        // stays balanced.
        xml.skipCurrentElement();
        return;
    }
    // Other namespaces' elements, such as the office body wrappers, add nothing themselves, but
    // their children are still read. text:span is not matched below either, so its content flows
    // into the paragraph.
    if (xml.namespaceUri() != kTextNamespace)
        return;
    const QStringView name = xml.name();
    if (name == u"p" || name == u"h")
        text.StartParagraph();
    else if (name == u"s")
        text.Spaces(SpaceCount(xml));
    else if (name == u"tab")
        text.Tab();
    else if (name == u"line-break")
        text.EndLine();
}

QString BodyText(const QByteArray& content)
{
    QXmlStreamReader xml(content);
    TOdtText text;
    while (!xml.atEnd()) {
        // Each token is dispatched by type; comments, processing instructions and document start
        // and end add nothing.
        switch (ReadNextToken(xml, DamagedMessage())) {
        case QXmlStreamReader::StartElement:
            ReadStartElement(xml, text);
            break;
        case QXmlStreamReader::EndElement:
            // Only the ends of text:p and text:h close a paragraph, matching the starts counted in
            // ReadStartElement.
            if (xml.namespaceUri() == kTextNamespace && (xml.name() == u"p" || xml.name() == u"h"))
                text.EndParagraph();
            break;
        case QXmlStreamReader::Characters:
            text.Characters(xml.text());
            break;
        default:
            break;
        }
    }
    // A parse error ends the loop through atEnd(), so the text gathered so far is thrown away
    // rather than returned.
    if (xml.hasError())
        throw EDocumentError(DamagedMessage());
    return text.Text();
}

}  // namespace

QString ReadOdtText(QByteArrayView data)
{
    const TZipArchive archive(data, DamagedMessage());
    // Only content.xml is read; other parts of the archive contribute no text.
    const std::optional<QByteArray> content = archive.Read("content.xml");
    if (!content)
        throw EDocumentError(DamagedMessage());
    return BodyText(*content);
}

}  // namespace kantiro
