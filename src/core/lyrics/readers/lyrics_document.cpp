/*
 * Turns a lyrics file path into plain text. ReaderFor picks a decoder function from the file's
 * extension, ReadLyricsFileBytes loads the bytes under the shared size limit, and
 * ReadLyricsDocument hands those bytes to the chosen decoder. Read failures become EDocumentError
 * with a translated message that names the path. A path with no known extension is never opened;
 * the only error for it is reported for something that exists but is not a regular file.
 */
#include "lyrics/readers/lyrics_document.h"

#include "common/regular_file.h"
#include "lyrics/readers/chordpro_reader.h"
#include "lyrics/readers/doc_reader.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/odt_reader.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/readers/rtf_reader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kantiro {

namespace {

using TReader = QString (*)(QByteArrayView);

TReader ReaderFor(const QString& path)
{
    // suffix() is the text after the last dot, lowercased here, so "Song.DOCX" gets the .docx
    // reader; the ChordPro test runs last and is given the whole path.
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

EDocumentError CannotReadError(const QString& path, const QString& reason)
{
    return EDocumentError(
        QCoreApplication::translate("LyricsDocument", "Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, reason));
}

EDocumentError TooLargeError(const QString& path)
{
    return EDocumentError(
        QCoreApplication::translate("LyricsDocument", "Die Datei \"%1\" ist größer als %2 und wird nicht gelesen.")
            .arg(path, QLatin1String(kMaxDocumentSizeText)));
}

}  // namespace

QByteArray ReadLyricsFileBytes(const QString& path)
{
    const TFileRead file = ReadRegularFile(path, static_cast<int64_t>(kMaxDocumentBytes));
    // TooLarge is tested before the general failure so that an oversized file gets its own message
    // with the limit in it, not the generic reason.
    if (file.Failure == TReadFailure::TooLarge)
        throw TooLargeError(path);
    if (file.Failure != TReadFailure::None)
        throw CannotReadError(path, file.Reason);
    return file.Bytes;
}

QString ReadLyricsDocument(const QString& path)
{
    const TReader reader = ReaderFor(path);
    if (!reader) {
        // Nothing is read of a file of an unknown kind, and a missing one is no error; a
        // device or a FIFO still says what it is.
        if (const QString reason = NotRegularFileReason(path); !reason.isEmpty() && QFileInfo::exists(path))
            throw CannotReadError(path, reason);
        return QString();
    }
    // The size limit is enforced while reading the bytes, before any decoder sees them.
    return reader(ReadLyricsFileBytes(path));
}

}  // namespace kantiro
