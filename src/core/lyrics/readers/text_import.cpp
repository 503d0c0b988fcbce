/*
 * Turns a lyrics file into cleaned lines for import. ImportLyricsText reads the document and
 * passes its text to CleanImportedText. CleanImportedText refuses texts over kMostTextLines lines
 * or with no non-blank line, drops leading blank lines and trailing lines that are blank or hold
 * the end-of-file character, and cleans each line that remains. Failures come back as a message in
 * TTextImport rather than as an exception; a path that does not exist gives an empty result with
 * no message.
 */
#include "lyrics/readers/text_import.h"

#include "common/ui_language.h"

#include "lyrics/line_classes.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/readers/chordpro_reader.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace kantiro {

namespace {

constexpr char16_t kEndOfFile = 0x1A;

QStringView ChopSpacesAndControls(QStringView text)
{
    qsizetype end = text.size();
    // Only the end of the text is trimmed; leading characters stay for the blank-line scan in
    // CleanImportedText.
    while (end > 0 && IsSpaceOrControl(text[end - 1]))
        --end;
    return text.first(end);
}

// The surroundings go first, so that tab stops count from the line's first character. Lines
// made from a ChordPro file are clean already and keep the columns of their chords.
QString CleanLine(QStringView line, bool keepsColumns)
{
    return CleanLyricLine(keepsColumns ? line : TrimSpacesAndControls(line), true);
}

QString EmptyFileMessage(const QString& path)
{
    return QCoreApplication::translate("TextImport", "Die Datei \"%1\"\rist leer - Vorgang wird abgebrochen!").arg(path);
}

}  // namespace

QString TooLongTextMessage(const QString& path)
{
    // The number grouped as the user's language writes it ("10.000", "10,000").
    const QLocale locale(CurrentUiLanguage() == TUiLanguage::German ? QLocale::German : QLocale::English);
    return QCoreApplication::translate("TextImport",
                                       "Die Datei \"%1\"\rhat mehr als %2 Zeilen, so lang ist kein Liedtext - Vorgang wird "
                                       "abgebrochen!")
        .arg(path, locale.toString(kMostTextLines));
}

namespace {

bool EndsTheText(const QString& line) { return IsBlankLine(line) || line.contains(QChar(kEndOfFile)); }

}  // namespace

TTextImport CleanImportedText(const QString& text, const QString& path)
{
    // The suffix is compared without regard to case, so "LIED.TXT" counts as a text file.
    const bool isTextFile = QFileInfo(path).suffix().compare(u"txt", Qt::CaseInsensitive) == 0;
    const bool keepsColumns = IsChordProFile(path);
    // Only .txt input is trimmed at its end before counting. Trailing blank lines and control
    // characters there therefore do not count toward the line limit.
    const QStringView whole = isTextFile ? ChopSpacesAndControls(text) : QStringView(text);
    // The count is checked before splitting, so an overlong text is refused without building the
    // list of lines.
    if (CountTextLines(whole) > kMostTextLines)
        return {{}, TooLongTextMessage(path)};
    const QStringList lines = SplitTextLines(whole);
    qsizetype first = 0;
    while (first < lines.size() && IsBlankLine(lines[first]))
        ++first;
    // Every line is blank, or there are none.
    if (first == lines.size())
        return {{}, EmptyFileMessage(path)};
    qsizetype end = lines.size();
    // Example: lines "", "a", "b", "", "\x1A" give first = 1. end then falls from 5 to 3, past the
    // end-of-file line and the blank one, so only "a" and "b" are kept. A last line holding the
    // character is dropped even if it has text too.
    while (end > first && EndsTheText(lines[end - 1]))
        --end;

    TTextImport result;
    result.Lines.reserve(end - first);
    // Each line is cleaned on its own; columns are kept only for ChordPro input.
    for (qsizetype i = first; i < end; ++i)
        result.Lines.append(CleanLine(lines[i], keepsColumns));
    return result;
}

TTextImport ImportLyricsText(const QString& path)
{
    // A missing file gives no lines and no message, not an error.
    if (!QFileInfo::exists(path))
        return {};
    try {
        return CleanImportedText(ReadLyricsDocument(path), path);
    } catch (const EDocumentError& error) {
        // Read, size and damage errors reach the caller as a message in the result.
        return {{}, error.Message()};
    }
}

}  // namespace kantiro
