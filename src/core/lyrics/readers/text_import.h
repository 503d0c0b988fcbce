#pragma once

#include <QString>
#include <QStringList>

namespace kantiro {

// The outcome of reading a lyrics text for import: the cleaned lines, or the message that
// ends the import. Both empty means the import stops silently.
struct TTextImport {
    QStringList Lines;
    QString Message;
};

// The most lines a lyrics text may have. Every line becomes a lyric line with its event and
// position texts, which need a few hundred times the line's bytes: a text of a million short
// lines would take gigabytes. The longest songs have a few hundred lines.
inline constexpr qsizetype kMostTextLines = 10'000;

// The message that refuses a text of more than kMostTextLines lines read from `path`.
QString TooLongTextMessage(const QString& path);

// Splits a document's text into lines (CR LF, CR and LF each end one) and cleans them:
// blank lines at the start and blank or end-of-file (U+001A) lines at the end go; every line
// loses surrounding white space and control characters, tabs become spaces to the next
// column after a multiple of eight, accent and quote marks used as apostrophes become "'".
// A text without lines, or with blank lines only, gives the empty-file message for `path`; a
// text of more than kMostTextLines lines (blank ones counted) gives the too-long message and
// no lines.
// For a .txt path, white space and control characters at the end of the whole text go first;
// for a ChordPro path, lines keep their leading spaces (the columns of chord lines).
TTextImport CleanImportedText(const QString& text, const QString& path);

// Reads the lyrics document at `path` and cleans its text. A missing file gives neither
// lines nor message; an unreadable or damaged one gives its reason as the message.
TTextImport ImportLyricsText(const QString& path);

}  // namespace kantiro
