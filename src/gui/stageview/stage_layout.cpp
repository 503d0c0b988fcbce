#include "stageview/stage_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kantiro::gui {

namespace {

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// The columns [from, to) of a stage line as one row; `to` -1 for the rest of the line.
TStageRow RowOf(const QString& sung, const QString& chords, qsizetype from, qsizetype to,
                const QFontMetricsF& sungMetrics, const QFontMetricsF& chordMetrics)
{
    const qsizetype count = to < 0 ? -1 : to - from;
    const QString sungPart = sung.mid(from, count);
    // A chord belongs whole to the row its first letter stands in, even where a word of the
    // next row begins under its second letter.
    const auto insideChord = [&](qsizetype column) {
        return column > 0 && column < chords.size() && !chords[column].isSpace() && !chords[column - 1].isSpace();
    };
    qsizetype chordsFrom = from, chordsTo = to < 0 ? chords.size() : std::min(to, chords.size());
    while (insideChord(chordsFrom))
        ++chordsFrom;
    while (insideChord(chordsTo))
        ++chordsTo;
    const QString chordPart = chordsFrom < chordsTo
                                  ? QString(chordsFrom - from, QLatin1Char(' ')) + chords.mid(chordsFrom, chordsTo - chordsFrom)
                                  : QString();
    TStageRow row;
    row.Chords = PlaceChords(chordPart, sungPart, sungMetrics, chordMetrics);
    row.Sung = WithoutTrailingBlanks(sungPart);
    row.Width = sungMetrics.horizontalAdvance(row.Sung);
    for (const TPlacedChord& chord : row.Chords)
        row.Width = std::max(row.Width, chord.X + chord.Width);
    return row;
}

// The widest sung line of the song at `pixelSize`, with the chords above it.
qreal WidestLine(const AStageLines& lines, const QString& family, int pixelSize)
{
    const TStageFonts fonts = StageFonts(family, pixelSize);
    const QFontMetricsF sung(fonts.Sung), chords(fonts.Chords);
    qreal widest = 0;
    for (const TStageLine& line : lines)
        if (!line.Sung.trimmed().isEmpty())
            widest = std::max(widest, RowOf(line.Sung, line.Chords, 0, -1, sung, chords).Width);
    return widest;
}

// Where a row may begin: where a sung word begins, and past the sung text where a chord does.
std::vector<qsizetype> RowStarts(const QString& sung, const QString& chords)
{
    std::vector<qsizetype> starts;
    for (qsizetype i = 1; i < sung.size(); ++i)
        if (!sung[i].isSpace() && sung[i - 1].isSpace())
            starts.push_back(i);
    for (qsizetype i = std::max<qsizetype>(sung.size(), 1); i < chords.size(); ++i)
        if (!chords[i].isSpace() && chords[i - 1].isSpace())
            starts.push_back(i);
    return starts;
}

// Rows filled word by word as far as each goes.
std::vector<TStageRow> GreedyRows(const QString& sung, const QString& chords, const QFontMetricsF& sungMetrics,
                                  const QFontMetricsF& chordMetrics, qreal width)
{
    const auto row = [&](qsizetype from, qsizetype to) { return RowOf(sung, chords, from, to, sungMetrics, chordMetrics); };
    std::vector<TStageRow> rows;
    const std::vector<qsizetype> starts = RowStarts(sung, chords);
    const qsizetype length = std::max(sung.size(), chords.size());
    qsizetype from = 0;
    while (true) {
        TStageRow rest = row(from, -1);
        if (rest.Width <= width || from >= length - 1) {
            rows.push_back(std::move(rest));
            return rows;
        }
        // As many words as fit; the first word of a row always goes in.
        qsizetype to = -1;
        for (const qsizetype start : starts) {
            if (start <= from)
                continue;
            if (to >= 0 && row(from, start).Width > width)
                break;
            to = start;
        }
        if (to < 0 || row(from, to).Width > width) {
            // A word wider than a row: cut it where it stops fitting (at least one character).
            qsizetype cut = from + 1;
            while (cut + 1 < (to < 0 ? length : to) && row(from, cut + 1).Width <= width)
                ++cut;
            to = cut;
        }
        rows.push_back(row(from, to));
        from = to;
    }
}

}  // namespace

QFont StageFont(const QString& family, qreal pixelSize, QFont::Weight weight)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(weight);
    return font;
}

TStageFonts StageFonts(const QString& family, int sungPixelSize)
{
    // In a window as small as a thumbnail the heading still stays legible.
    const auto sized = [&](qreal share, QFont::Weight weight) {
        return StageFont(family, std::max<qreal>(std::min(9, sungPixelSize), sungPixelSize * share), weight);
    };
    return {sized(1.0, QFont::Normal), sized(0.75, QFont::Bold), sized(0.6, QFont::Normal), sized(0.42, QFont::Bold)};
}

int SmallestSungPixelSize(qreal height)
{
    return std::max(1, static_cast<int>(std::ceil(height / 14)));
}

int LargestSungPixelSize(qreal height)
{
    return std::max(SmallestSungPixelSize(height), static_cast<int>(height / 7));
}

TStageFit FitStageFont(const AStageLines& lines, const QString& family, qreal width, qreal height)
{
    const int smallest = SmallestSungPixelSize(height);
    const int largest = LargestSungPixelSize(height);
    // Widths grow with the size nearly in proportion: one measurement gives the size to within
    // a pixel or two, the steps around it find the exact one.
    constexpr int kProbe = 100;
    const qreal widest = WidestLine(lines, family, kProbe);
    if (widest <= 0 || width <= 0)
        return {largest, false};
    const auto fits = [&](int size) { return WidestLine(lines, family, size) <= width; };
    int size = std::clamp(static_cast<int>(kProbe * width / widest), 1, largest);
    while (size > 1 && !fits(size))
        --size;
    while (size < largest && fits(size + 1))
        ++size;
    if (size < smallest)
        return {smallest, true};
    return {size, false};
}

std::vector<TPlacedChord> PlaceChords(const QString& chords, const QString& sung, const QFontMetricsF& sungMetrics,
                                      const QFontMetricsF& chordMetrics)
{
    std::vector<TPlacedChord> placed;
    const qreal sungWidth = sungMetrics.horizontalAdvance(sung);
    const qreal space = sungMetrics.horizontalAdvance(QLatin1Char(' '));
    // Two chords always keep a space between them; "Am7" over a narrow syllable would else touch "D".
    const qreal gap = chordMetrics.horizontalAdvance(QLatin1Char(' '));
    qreal free = -std::numeric_limits<qreal>::infinity();
    for (const TLineChord& found : ChordsOfLine(chords)) {
        const qsizetype column = found.Column;
        TPlacedChord chord;
        chord.Name = found.Name;
        chord.Column = found.Column;
        chord.X = column <= sung.size() ? sungMetrics.horizontalAdvance(sung.left(column))
                                        : sungWidth + static_cast<qreal>(column - sung.size()) * space;
        chord.X = std::max(chord.X, free);
        chord.Width = chordMetrics.horizontalAdvance(chord.Name);
        free = chord.X + chord.Width + gap;
        placed.push_back(chord);
    }
    return placed;
}

std::vector<TStageRow> BreakStageLine(const QString& sung, const QString& chords, const QFontMetricsF& sungMetrics,
                                      const QFontMetricsF& chordMetrics, qreal width)
{
    std::vector<TStageRow> rows = GreedyRows(sung, chords, sungMetrics, chordMetrics, width);
    if (rows.size() < 2)
        return rows;
    // Rows of even length read better than a full row and a lone word: the narrowest width
    // that needs no more rows, found to within a hundredth of the width.
    qreal low = 0, high = width;
    while (high - low > width / 100) {
        const qreal middle = (low + high) / 2;
        std::vector<TStageRow> narrower = GreedyRows(sung, chords, sungMetrics, chordMetrics, middle);
        if (narrower.size() <= rows.size()) {
            high = middle;
            rows = std::move(narrower);
        } else {
            low = middle;
        }
    }
    return rows;
}

}  // namespace kantiro::gui
