#include "lyrics/readers/lyrics_document.h"

#include "common/file_error_text.h"
#include "lyrics/readers/chordpro_reader.h"
#include "lyrics/readers/doc_reader.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/odt_reader.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/readers/rtf_reader.h"

#include <QFile>
#include <QFileInfo>

namespace kantiro {

namespace {

using TReader = QString (*)(QByteArrayView);

TReader ReaderFor(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"txt")
        return &ReadPlainText;
    if (extension == u"rtf")
        return &ReadRtfText;
    if (extension == u"doc")
        return &ReadDocText;
    if (extension == u"docx")
        return &ReadDocxText;
    if (extension == u"odt")
        return &ReadOdtText;
    if (IsChordProFile(path))
        return &ReadChordProText;
    return nullptr;
}

EDocumentError CannotReadError(const QString& path, const QFile& file)
{
    return EDocumentError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, FileErrorText(file)));
}

EDocumentError TooLargeError(const QString& path)
{
    return EDocumentError(QStringLiteral("Die Datei \"%1\" ist größer als %2 und wird nicht gelesen.")
                              .arg(path, QLatin1String(kMaxDocumentSizeText)));
}

}  // namespace

QByteArray ReadLyricsFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotReadError(path, file);
    if (file.size() > static_cast<qint64>(kMaxDocumentBytes))
        throw TooLargeError(path);
    // One byte beyond the bound: a file that grows meanwhile, or a device, is caught as well.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxDocumentBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        throw CannotReadError(path, file);
    if (bytes.size() > static_cast<qsizetype>(kMaxDocumentBytes))
        throw TooLargeError(path);
    return bytes;
}

QString ReadLyricsDocument(const QString& path)
{
    const TReader reader = ReaderFor(path);
    if (!reader)
        return QString();
    return reader(ReadLyricsFileBytes(path));
}

}  // namespace kantiro
