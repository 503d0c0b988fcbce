/*
 * Splits text into lines and cleans single lyric lines. Splitting and counting follow the same
 * break rules, so a count taken first tells how many lines a split would make. Cleaning turns
 * apostrophe variants into "'" and drops characters below the space. CleanLyricLine also expands
 * tabs to columns of eight and cuts trailing spaces, while NormalizeApostrophesAndControls drops
 * tabs like any other control character.
 */
#include "lyrics/line_cleaning.h"

namespace kantiro {

namespace {
constexpr qsizetype kTabWidth = 8;
}

QStringList SplitTextLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // CR LF is one break: the LF is skipped, so it does not close an extra empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end closes the last line; it does not open another one.
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

qsizetype CountTextLines(QStringView text)
{
    // A break at the very end closes the last line; it does not open another one.
    qsizetype count = !text.isEmpty() && text.back() != u'\r' && text.back() != u'\n' ? 1 : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            ++count;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++count;
        }
    }
    return count;
}

QStringView TrimSpacesAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Everything up to and including U+0020 is trimmed, so a text of controls and spaces only
    // gives an empty view.
    while (begin < end && IsSpaceOrControl(text[begin]))
        ++begin;
    while (end > begin && IsSpaceOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool IsApostropheVariant(QChar c)
{
    switch (c.unicode()) {
    case 0x00B4: case 0x0060: case 0x0082: case 0x0091: case 0x0092:
    case 0x201A: case 0x2018: case 0x2019:
        return true;
    default:
        return false;
    }
}

void AppendCleanedChar(QString& line, QChar c, bool apostrophes)
{
    if (c == u'\t') {
        line.append(u' ');
        // The tab always adds one space before padding, so a tab at column 8 moves on to 16. "ab"
        // plus a tab gives 8 characters; columns count the cleaned line, in which dropped controls
        // take no room.
        while (line.size() % kTabWidth != 0)
            line.append(u' ');
    } else if (apostrophes && IsApostropheVariant(c)) {
        line.append(u'\'');
    } else if (c.unicode() >= 0x20) {
        line.append(c);
    }
}

QString CleanLyricLine(QStringView line, bool apostrophes)
{
    QString cleaned;
    cleaned.reserve(line.size());
    for (QChar c : line)
        AppendCleanedChar(cleaned, c, apostrophes);
    // Only trailing spaces go, including those a final tab added; a line of spaces only becomes
    // empty.
    qsizetype end = cleaned.size();
    while (end > 0 && cleaned[end - 1] == u' ')
        --end;
    cleaned.truncate(end);
    return cleaned;
}

QString NormalizeApostrophesAndControls(QStringView line)
{
    QString cleaned;
    cleaned.reserve(line.size());
    for (QChar c : line) {
        if (IsApostropheVariant(c))
            cleaned.append(u'\'');
        else if (c.unicode() >= 0x20)
            cleaned.append(c);
    }
    return cleaned;
}

}  // namespace kantiro
