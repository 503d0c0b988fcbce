#include "lyrics/readers/chordpro_reader.h"

#include "lyrics/line_cleaning.h"
#include "lyrics/readers/plain_text_reader.h"

#include <QFileInfo>

#include <vector>

namespace kantiro {

namespace {

struct TChord {
    qsizetype Column;  // in the sung line, before any spaces are inserted
    QString Name;
};

// A sung line with its chords taken out of the brackets.
struct TChordedLine {
    QString Sung;
    std::vector<TChord> Chords;
};

// Cleans the sung text as it is built, so that tab stops and chord columns count on it.
TChordedLine SplitChords(QStringView line)
{
    TChordedLine result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype close = line[i] == u'[' ? line.indexOf(u']', i + 1) : -1;
        if (close < 0) {
            AppendCleanedChar(result.Sung, line[i], true);  // a bracket that is never closed stays text
            continue;
        }
        const QString name = CleanLyricLine(line.sliced(i + 1, close - i - 1), true).trimmed();
        if (!name.isEmpty())
            result.Chords.push_back({result.Sung.size(), name});
        i = close;
    }
    return result;
}

QString WithoutTrailingSpaces(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
    return text;
}

// Appends the chord line and, unless it is blank, the sung line.
void AddChordedLine(TChordedLine line, QStringList& out)
{
    QString chordLine;
    qsizetype inserted = 0;  // spaces put into the sung line so far
    for (const TChord& chord : line.Chords) {
        qsizetype column = chord.Column + inserted;
        const qsizetype firstFree = chordLine.isEmpty() ? 0 : chordLine.size() + 1;
        if (column < firstFree) {
            if (column < line.Sung.size()) {
                line.Sung.insert(column, QString(firstFree - column, u' '));
                inserted += firstFree - column;
            }
            column = firstFree;
        }
        chordLine += QString(column - chordLine.size(), u' ') + chord.Name;
    }
    out.append(chordLine);
    const QString sung = WithoutTrailingSpaces(line.Sung);
    if (!sung.isEmpty())
        out.append(sung);
}

struct TDirective {
    QString Name;  // lower case
    QString Value;
};

// "{name: value}", "{name value}" or "{name}"; a missing closing brace is forgiven.
TDirective ParseDirective(QStringView line)
{
    QStringView body = line.sliced(1);
    if (const qsizetype close = body.indexOf(u'}'); close >= 0)
        body = body.first(close);
    body = body.trimmed();
    qsizetype split = 0;
    while (split < body.size() && body[split] != u':' && !body[split].isSpace())
        ++split;
    const QStringView value = split < body.size() ? body.sliced(split + 1) : QStringView();
    return {body.first(split).toString().toLower(), value.trimmed().toString()};
}

bool IsOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

void AddDirective(const TDirective& directive, QStringList& out)
{
    const QString& name = directive.Name;
    const bool shown = IsOneOf(name, {"title", "t", "subtitle", "st", "comment", "c", "comment_italic", "ci",
                                      "comment_box", "cb"});
    if (shown) {
        if (!directive.Value.isEmpty())
            out.append(directive.Value);
        return;
    }
    const bool sectionStart = name.startsWith(QLatin1String("start_of_")) || IsOneOf(name, {"soc", "sov", "sob", "sot", "sog"});
    if (sectionStart && !out.isEmpty() && !out.back().isEmpty())
        out.append(QString());
}

}  // namespace

bool IsChordProFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return IsOneOf(extension, {"cho", "chopro", "chordpro", "crd", "pro"});
}

QStringList ChordProLines(const QString& text)
{
    QStringList out;
    for (const QString& fileLine : SplitTextLines(text)) {
        const QStringView line = TrimSpacesAndControls(fileLine);
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'{')) {
            AddDirective(ParseDirective(CleanLyricLine(line, true)), out);
            continue;
        }
        TChordedLine chorded = SplitChords(line);
        if (chorded.Chords.empty())
            out.append(WithoutTrailingSpaces(chorded.Sung));
        else
            AddChordedLine(std::move(chorded), out);
    }
    return out;
}

QString ReadChordProText(QByteArrayView data)
{
    return ChordProLines(ReadPlainText(data)).join(u'\n');
}

}  // namespace kantiro
