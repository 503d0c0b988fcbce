/*
 * Turns a stage view (lines, position, title, times) into text items placed in window pixels.
 * MeasureStage first derives the geometry from the window size and all the song's lines: the
 * bottom band with its progress bar, the content area above it, and the fonts and colours.
 * LayOutLines, LayOutBand and LayOutNotice each read that geometry and return boxed texts for
 * their own part of the picture. BarFill and the time texts feed the band. The geometry must come
 * from the same view's lines, because HasChords and HasHeadings decide how much room every line
 * reserves.
 */
#include "stageview/stage_frame.h"

#include "document/song_summary.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kantiro::gui {

namespace {

QFont Bold(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

// A text whose box starts at `left` with its top at `top`; on whole pixels, so that a finished
// text is copied to the screen without being resampled.
TStageItem Item(TStagePart part, const QString& text, const QFont& font, const QColor& colour, qreal left, qreal top)
{
    const QFontMetricsF metrics(font);
    // Only the box's corner is rounded; its width stays the text's fractional advance and its
    // height the font's full line height.
    return {part, text, font, colour, QRectF(std::round(left), std::round(top), metrics.horizontalAdvance(text), metrics.height())};
}

TStageItem Centred(TStagePart part, const QString& text, const QFont& font, const QColor& colour, qreal centre, qreal top)
{
    // Shifting left by half the advance centres the text. For example, centre 500 and advance 200
    // give left 400, which Item then rounds.
    return Item(part, text, font, colour, centre - QFontMetricsF(font).horizontalAdvance(text) / 2, top);
}

// The chord rows above the words sit close to them: a chord belongs to the syllable below it.
qreal ChordRowHeight(const QFontMetricsF& chords)
{
    // With ascent 30 and descent 8 this gives 34, less than a full line height, because the
    // chords' descender room overlaps the words' top.
    return chords.ascent() + chords.descent() * 0.5;
}

// The rows of a line, centred, from `top` down; returns the y below the last row.
qreal PlaceRows(std::vector<TStageItem>& items, const std::vector<TStageRow>& rows, TStagePart part, const QFont& font,
                const QColor& colour, const TStageGeometry& g, qreal top)
{
    const qreal height = QFontMetricsF(font).height();
    // Only the rows' words are placed. Every row moves down by the full font height, so the
    // returned y is top plus rows times height.
    for (const TStageRow& row : rows) {
        items.push_back(Centred(part, row.Sung, font, colour, g.Content.center().x(), top));
        top += height;
    }
    return top;
}

bool IsInterlude(const TStageLine& line)
{
    // A line with no words besides whitespace counts as an interlude, and its chords take the
    // words' place.
    return line.Sung.trimmed().isEmpty();
}

// The rows of the current line; an interlude's chords stand large where the words would.
std::vector<TStageRow> CurrentRows(const TStageLine& line, const TStageGeometry& g)
{
    const bool interlude = IsInterlude(line);
    // An interlude passes empty words and the bold interlude font for its chords, so the rows are
    // broken on the chords alone.
    return BreakStageLine(interlude ? QString() : line.Sung, line.Chords, QFontMetricsF(g.Fonts.Sung),
                          QFontMetricsF(interlude ? g.Interlude : g.Fonts.Chords), g.Content.width());
}

// The current line: the heading, then each row with its chords over its words.
qreal PlaceCurrent(std::vector<TStageItem>& items, const TStageLine& line, const std::vector<TStageRow>& rows,
                   const TStageGeometry& g, qreal top)
{
    const TStageFonts& f = g.Fonts;
    const QFontMetricsF sung(f.Sung), chords(f.Chords), heading(f.Heading), interludeChords(g.Interlude);
    if (g.HasHeadings) {
        if (!line.Heading.isEmpty())
            items.push_back(Centred(TStagePart::Heading, line.Heading, f.Heading, g.Colours.Heading, g.Content.center().x(), top));
        // Room for a heading is kept whenever any line of the song has one, even when this line
        // has none, so the words do not jump between lines.
        top += heading.height() * 1.25;
    }
    const bool interlude = IsInterlude(line);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TStageRow& row = rows[i];
        // The row's left edge is rounded once, so every chord's offset X is counted from the same
        // whole pixel as the words below it.
        const qreal left = std::round(g.Content.center().x() - row.Width / 2);
        // The first row keeps its chord row even without chords, so that the words stand where
        // they stood on the line before; a further row needs one only for chords of its own.
        if (g.HasChords && (i == 0 || (!interlude && !row.Chords.empty())))
            top += ChordRowHeight(chords);
        // Chords stand just above the words; an interlude's on the words' baseline.
        const qreal chordTop = interlude ? top + sung.ascent() - interludeChords.ascent() : top - ChordRowHeight(chords);
        for (const TPlacedChord& chord : row.Chords)
            items.push_back(Item(TStagePart::Chord, chord.Name, interlude ? g.Interlude : f.Chords, g.Colours.Chords,
                                 left + chord.X, chordTop));
        if (!interlude)
            items.push_back(Item(TStagePart::Sung, row.Sung, f.Sung, g.Colours.Sung, left, top));
        // An interlude draws no words but still moves down by a words' row, so its height matches
        // a sung line.
        top += sung.height();
    }
    return top;
}

// The next line, smaller and dimmer: its words, or the chords of an interlude.
std::vector<TStageRow> NextRows(const TStageLine& line, const TStageGeometry& g)
{
    const QFontMetricsF next(g.Fonts.Next), chords(g.NextChords);
    if (IsInterlude(line))
        return BreakStageLine(QString(), line.Chords, next, chords, g.Content.width());
    // For a sung next line the chords are dropped and only its words are broken into rows.
    return BreakStageLine(line.Sung, QString(), next, chords, g.Content.width());
}

qreal PlaceNext(std::vector<TStageItem>& items, const TStageLine& line, const TStageGeometry& g, qreal top)
{
    const std::vector<TStageRow> rows = NextRows(line, g);
    if (!IsInterlude(line))
        return PlaceRows(items, rows, TStagePart::Next, g.Fonts.Next, g.Colours.Next, g, top);
    // The next interlude's chords use the chord colour at 55 % opacity.
    const QColor dimChords = QColor::fromRgbF(g.Colours.Chords.redF(), g.Colours.Chords.greenF(), g.Colours.Chords.blueF(), 0.55f);
    for (const TStageRow& row : rows) {
        const qreal left = g.Content.center().x() - row.Width / 2;
        for (const TPlacedChord& chord : row.Chords)
            items.push_back(Item(TStagePart::Next, chord.Name, g.NextChords, dimChords, left + chord.X, top));
        // Rows advance by the next-line font's height, although the chords are drawn in the bold
        // NextChords font.
        top += QFontMetricsF(g.Fonts.Next).height();
    }
    return top;
}

qreal RowsHeight(size_t rows, const QFont& font)
{
    return static_cast<qreal>(rows) * QFontMetricsF(font).height();
}

// Before the first sung line: the beats to count, large, with the title line above it and the
// first line to sing below it.
std::vector<TStageItem> LayOutCountIn(const TStageView& view, const TStageGeometry& g)
{
    std::vector<TStageItem> items;
    const QFontMetricsF count(g.CountIn);
    // The gap is 0.9 of the next-line font size. The baseline puts the digit's cap height centred
    // on the content's middle, and the box top is that baseline less the ascent.
    const qreal gap = g.Fonts.Next.pixelSize() * 0.9;
    const qreal baseline = std::round(g.Content.center().y() + count.capHeight() / 2);
    // The beat count shown is never below 1.
    const QString beats = QString::number(std::max(view.At.CountInBeats, 1));
    items.push_back(Centred(TStagePart::CountIn, beats, g.CountIn, g.Colours.Chords, g.Content.center().x(), baseline - count.ascent()));
    const int current = view.At.Current;
    if (current >= 0 && !IsInterlude(view.Lines[static_cast<size_t>(current)])) {
        const std::vector<TStageRow> rows = BreakStageLine(view.Lines[static_cast<size_t>(current)].Sung, QString(),
                                                           QFontMetricsF(g.Fonts.Next), QFontMetricsF(g.Fonts.Next),
                                                           g.Content.width());
        // The line to sing ends one gap above the digit's cap top. It is clamped to the content
        // top, so a tall line runs down towards the count instead of off the screen.
        const qreal top = baseline - count.capHeight() - gap - RowsHeight(rows.size(), g.Fonts.Next);
        PlaceRows(items, rows, TStagePart::Sung, g.Fonts.Next, g.Colours.Sung, g, std::max(top, g.Content.top()));
    }
    // The next line goes one gap below the baseline, but only when it differs from the line
    // already shown above.
    if (view.At.Next >= 0 && view.At.Next != current)
        PlaceNext(items, view.Lines[static_cast<size_t>(view.At.Next)], g, baseline + gap);
    return items;
}

}  // namespace

// Each scheme uses the chord colour for the bar's fill too. The notice background has alpha 235,
// so the picture shows faintly through it.
TStageColours StageColours(bool light)
{
    // The chords in a warm colour that stands apart from the words at a glance; the heading
    // and the next line quieter than the line to sing.
    if (light)
        return {.Background = QColor(255, 255, 255),
                .Sung = QColor(17, 17, 17),
                .Chords = QColor(178, 34, 34),
                .Heading = QColor(32, 96, 176),
                .Next = QColor(128, 128, 128),
                .Dim = QColor(96, 96, 96),
                .Track = QColor(224, 224, 224),
                .Fill = QColor(178, 34, 34),
                .NoticeBackground = QColor(245, 245, 245, 235)};
    return {.Background = QColor(0, 0, 0),
            .Sung = QColor(245, 245, 240),
            .Chords = QColor(255, 196, 64),
            .Heading = QColor(110, 176, 255),
            .Next = QColor(135, 135, 135),
            .Dim = QColor(160, 160, 160),
            .Track = QColor(48, 48, 48),
            .Fill = QColor(255, 196, 64),
            .NoticeBackground = QColor(28, 28, 28, 235)};
}

// The band is built from the bottom up. There is a bottom margin of max(8, 3.5 % of the height),
// then the times row, then the title row 1 % higher. The band begins 1 % above the title, floored,
// and reaches to the window's bottom edge.
TStageGeometry MeasureStage(const TStageView& view, QSize size)
{
    TStageGeometry g;
    g.Size = size;
    g.Colours = StageColours(view.Light);
    const qreal width = size.width(), height = size.height();
    const qreal margin = std::max(16.0, width * 0.04);
    g.Small = StageFont(view.Family, std::max(12.0, height / 32), QFont::Normal);
    const QFontMetricsF small(g.Small);
    const qreal bottom = height - std::max(8.0, height * 0.035);
    const qreal timesTop = bottom - small.height();
    const qreal titleTop = timesTop - small.height() - height * 0.01;
    g.Band = QRectF(0, std::floor(titleTop - height * 0.01), width, height - std::floor(titleTop - height * 0.01));
    // Room for "-88:88" plus a space is kept on each side of the bar, so the elapsed and remaining
    // times fit beside it.
    const qreal timeWidth = small.horizontalAdvance(QStringLiteral("-88:88"));
    const qreal thickness = std::max(4.0, std::round(height / 160));
    const qreal barLeft = margin + timeWidth + small.horizontalAdvance(QLatin1Char(' '));
    // The bar is centred on the times row's middle and is symmetric: its width is the window width
    // less twice barLeft, never below 0.
    g.Bar = QRectF(std::round(barLeft), std::round(timesTop + small.height() / 2 - thickness / 2),
                   std::max(0.0, std::round(width - 2 * barLeft)), thickness);

    const qreal top = height * 0.05;
    // The content runs from 5 % of the height down to 2 % above the band. Width and height are
    // held at 1 or more for the font fitting that follows.
    g.Content = QRectF(margin, top, std::max(1.0, width - 2 * margin), std::max(1.0, g.Band.top() - top - height * 0.02));
    // One size is fitted for all the lines of the song, so the words keep their size from line to
    // line.
    g.Fit = FitStageFont(view.Lines, view.Family, g.Content.width(), height);
    g.Fonts = StageFonts(view.Family, g.Fit.PixelSize);
    g.Interlude = Bold(g.Fonts.Sung);
    g.NextChords = Bold(g.Fonts.Next);
    g.CountIn = StageFont(view.Family, g.Content.height() * 0.42, QFont::Bold);
    g.Notice = StageFont(view.Family, std::max(14.0, height / 22), QFont::Bold);
    for (const TStageLine& line : view.Lines) {
        // Only lines with both chords and words count as having chords; a chord-only interlude
        // does not make every line reserve a chord row.
        g.HasChords = g.HasChords || (!line.Chords.trimmed().isEmpty() && !line.Sung.trimmed().isEmpty());
        g.HasHeadings = g.HasHeadings || !line.Heading.isEmpty();
    }
    return g;
}

std::vector<TStageItem> LayOutLines(const TStageView& view, const TStageGeometry& g)
{
    std::vector<TStageItem> items;
    // A song without lines shows only the message, centred in the content area.
    if (view.Lines.empty()) {
        const QString message = StageMessage(view.Title, view.Lines, view.LengthMs);
        const QFontMetricsF metrics(g.Notice);
        items.push_back(Centred(TStagePart::Message, message, g.Notice, g.Colours.Next, g.Content.center().x(),
                                g.Content.center().y() - metrics.height() / 2));
        return items;
    }
    // During the count-in its own layout replaces the current and next lines.
    if (view.At.CountIn)
        return LayOutCountIn(view, g);

    const TStageLine* current = view.At.Current >= 0 ? &view.Lines[static_cast<size_t>(view.At.Current)] : nullptr;
    const TStageLine* next = view.At.Next >= 0 ? &view.Lines[static_cast<size_t>(view.At.Next)] : nullptr;
    const QFontMetricsF sung(g.Fonts.Sung), chords(g.Fonts.Chords), heading(g.Fonts.Heading), nextMetrics(g.Fonts.Next);
    const qreal headingHeight = g.HasHeadings ? heading.height() * 1.25 : 0;
    const qreal rowHeight = (g.HasChords ? ChordRowHeight(chords) : 0) + sung.height();
    const qreal gap = g.Fonts.Sung.pixelSize() * 0.45;
    // The current line and the next one, laid out from the top and then moved into place.
    qreal bottom = current ? PlaceCurrent(items, *current, CurrentRows(*current, g), g, 0) : headingHeight + rowHeight;
    if (next)
        bottom = PlaceNext(items, *next, g, bottom + gap);
    // The words stand at the same height line after line, a little above the middle; a line
    // of several rows grows downwards, and moves up only as far as it must to fit.
    const qreal usual = headingHeight + rowHeight + gap + nextMetrics.height();
    // For example, content top 54, height 900 and usual 300 prefer 54 + 600 × 0.42 = 306. If
    // bottom is 700, the content bottom 954 allows at most 254, so the lines start at 254. The
    // outer max keeps the top in view even when the lines overflow below.
    const qreal top = std::round(std::max(g.Content.top(), std::min(g.Content.top() + (g.Content.height() - usual) * 0.42,
                                                                    g.Content.bottom() - bottom)));
    for (TStageItem& item : items)
        item.Box.translate(0, top);
    return items;
}

std::vector<TStageItem> LayOutBand(const TStageView& view, const TStageGeometry& g)
{
    std::vector<TStageItem> items;
    const QFontMetricsF small(g.Small);
    const qreal margin = g.Content.left();
    // The times row is found from the bar's centre, the inverse of how MeasureStage centred the
    // bar on it; the title row uses the same 1 % gap.
    const qreal timesTop = g.Bar.center().y() - small.height() / 2;
    const qreal titleTop = timesTop - small.height() - g.Size.height() * 0.01;
    const qreal space = small.horizontalAdvance(QLatin1Char(' '));

    // Times are shown only for a song whose length is known.
    if (view.LengthMs > 0) {
        const QString remaining = RemainingText(view.Ms, view.LengthMs);
        items.push_back(Item(TStagePart::Elapsed, ElapsedText(view.Ms), g.Small, g.Colours.Dim, margin, timesTop));
        items.push_back(Item(TStagePart::Remaining, remaining, g.Small, g.Colours.Dim,
                             g.Content.right() - small.horizontalAdvance(remaining), timesTop));
    }

    qreal titleWidth = g.Content.width();
    if (!view.NextTitle.isEmpty() && NearEnd(view)) {
        const QFont font = Bold(g.Small);
        const QFontMetricsF metrics(font);
        const QString text = metrics.elidedText(QCoreApplication::translate("StageFrame", "Nächster Titel: %1").arg(view.NextTitle), Qt::ElideRight,
                                                g.Content.width() * (view.Title.isEmpty() ? 1.0 : 0.6));
        const qreal width = metrics.horizontalAdvance(text);
        items.push_back(Item(TStagePart::NextTitle, text, font, g.Colours.Chords, g.Content.right() - width, titleTop));
        titleWidth -= width + space * 4;
    }
    if (!view.Title.isEmpty() && titleWidth > 0) {
        const QFont font = Bold(g.Small);
        const QString text = QFontMetricsF(font).elidedText(view.Title, Qt::ElideRight, titleWidth);
        items.push_back(Item(TStagePart::Title, text, font, g.Colours.Dim, margin, titleTop));
    }
    return items;
}

std::vector<TStageItem> LayOutNotice(const TStageView& view, const TStageGeometry& g)
{
    if (view.Notice.isEmpty())
        return {};
    const QFontMetricsF metrics(g.Notice);
    const QString text = metrics.elidedText(view.Notice, Qt::ElideRight, g.Content.width() - 2 * metrics.height());
    // The notice is centred across the content. Its top is the content top plus NoticePadding,
    // which is half its own box height, rounded.
    TStageItem notice = Centred(TStagePart::Notice, text, g.Notice, g.Colours.Sung, g.Content.center().x(), 0);
    notice.Box.moveTop(std::round(g.Content.top() + NoticePadding(notice)));
    return {notice};
}

qreal NoticePadding(const TStageItem& notice)
{
    return std::round(notice.Box.height() * 0.5);
}

int BarFill(const TStageView& view, const TStageGeometry& g)
{
    if (view.LengthMs <= 0)
        return 0;
    // The share is clamped, so a position past the end fills the whole bar and a negative one
    // leaves it empty. For example, a bar of 1000 px at 30000 of 120000 ms fills 250.
    const qreal share = std::clamp(static_cast<qreal>(view.Ms) / view.LengthMs, 0.0, 1.0);
    return static_cast<int>(std::lround(g.Bar.width() * share));
}

bool NearEnd(const TStageView& view)
{
    // Whether the next title is due depends on the lines, the position and the times, all passed
    // on from the view.
    return NextTitleDue(view.Lines, view.At, view.Ms, view.LengthMs);
}

QString ElapsedText(int32_t ms)
{
    return LengthText(ms);
}

QString RemainingText(int32_t ms, int32_t lengthMs)
{
    const int32_t remaining = std::max(lengthMs - ms, 0);
    // The remaining time is rounded up to whole seconds: 1500 ms left becomes 2000. It therefore
    // shows zero only once the end is reached, and a position past the end is held at zero.
    return QLatin1Char('-') + LengthText((remaining + 999) / 1000 * 1000);
}

}  // namespace kantiro::gui
