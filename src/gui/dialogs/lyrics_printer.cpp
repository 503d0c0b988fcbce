/*
 * Lays out lyrics on printed pages by hand. It computes the body rectangle in device pixels from
 * the printer's resolution, draws the header and footer of each page through the frame lambda, and
 * starts a new page whenever the next line would cross the body's bottom. It returns 0 when the
 * painter cannot begin; otherwise it returns the page count.
 */
#include "dialogs/lyrics_printer.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace kantiro::gui {

int PrintLyrics(QPrinter& printer, const QStringList& lines, const QFont& font, const QString& title)
{
    // Margins are drawn by hand from the paper's edge, so every printer gets the same page.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const double dpi = printer.resolution();
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    // At 600 dpi, the body starts 750 px from the left and 450 px from the top, and is 1050 px
    // narrower and 900 px shorter than the paper.
    const QRectF body(paper.left() + (0.5 + 0.75) * dpi, paper.top() + 0.75 * dpi,
                      paper.width() - (0.5 + 0.75 + 0.5) * dpi, paper.height() - 2 * 0.75 * dpi);
    const double headerY = paper.top() + 0.4 * dpi;
    const double footerY = paper.bottom() - 0.4 * dpi;

    QFont lyricsFont(font, &printer);
    QFont smallFont(font, &printer);
    // 70 % of the lyrics size but at least 6 pt: 12 pt gives 8.4 pt, and 7 pt gives 6 pt.
    smallFont.setPointSizeF(std::max(font.pointSizeF() * 0.7, 6.0));
    smallFont.setBold(false);
    const double lineHeight = QFontMetricsF(lyricsFont, &printer).lineSpacing();

    int page = 1;
    // The lambda switches back to the lyrics font at its end, so the lines drawn after it use that
    // font.
    const auto frame = [&] {
        painter.setFont(smallFont);
        const QFontMetricsF small(smallFont, &printer);
        painter.drawText(QPointF(body.left(), headerY + small.ascent()), title.trimmed());
        const QString number = QCoreApplication::translate("LyricsPrinter", "Seite %1").arg(page);
        painter.drawText(QPointF(body.right() - small.horizontalAdvance(number), footerY), number);
        painter.setFont(lyricsFont);
    };
    frame();
    double y = body.top();
    for (const QString& line : lines) {
        // A line that would not fit opens a new page. An empty list still prints one framed page
        // and returns 1.
        if (y + lineHeight > body.bottom()) {
            printer.newPage();
            ++page;
            frame();
            y = body.top();
        }
        // The baseline is y plus the ascent, so y tracks the top of each line.
        painter.drawText(QPointF(body.left(), y + QFontMetricsF(lyricsFont, &printer).ascent()), line);
        y += lineHeight;
    }
    painter.end();
    return page;
}

}  // namespace kantiro::gui
