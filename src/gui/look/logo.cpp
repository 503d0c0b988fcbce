/*
 * Paints the program logo into a square pixmap of any size and builds an icon from several such
 * pixmaps. All drawing uses a fixed 64×64 coordinate space that the painter scales to the
 * requested size.
 */
#include "look/logo.h"

#include <QPainter>
#include <QPainterPath>

namespace kantiro::gui {

QPixmap KantiroLogo(int size)
{
    // The transparent fill keeps the area outside the rounded tile clear.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 64-unit design to the pixmap: size 16 gives a factor of 0.25.
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x2f, 0x6f, 0xd0));
    tile.setColorAt(1, QColor(0x17, 0x3f, 0x8a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // Three lines of lyrics, the first one lit as the current line.
    painter.setBrush(QColor(0xff, 0xd5, 0x4a));
    painter.drawRoundedRect(QRectF(10, 36, 30, 5), 2.5, 2.5);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(QRectF(10, 45, 40, 5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(10, 54, 24, 4), 2, 2);

    // An eighth note.
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(34, 22, 12, 9));
    // The stem runs along the head's right edge from y 6 to 27, overlapping the head, which spans
    // y 22 to 31.
    painter.drawRect(QRectF(43.5, 6, 3, 21));
    QPainterPath flag;
    // The flag leaves the stem top, curves out to the right and back to the stem at y 13.
    flag.moveTo(46.5, 6);
    flag.cubicTo(52, 10, 56, 13, 53, 21);
    flag.cubicTo(53, 16, 50, 13, 46.5, 13);
    flag.closeSubpath();
    painter.drawPath(flag);
    return pixmap;
}

QIcon KantiroIcon()
{
    QIcon icon;
    // Each size is drawn on its own, so small icons are rendered at their size rather than scaled
    // down.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(KantiroLogo(size));
    return icon;
}

}  // namespace kantiro::gui
