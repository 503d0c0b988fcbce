/*
 * Draws a round lamp that is lit or dark. SetActive repaints only on a change, and paintEvent
 * shades the lamp with a radial gradient from the colour.
 */
#include "look/led.h"

#include <QPainter>
#include <QRadialGradient>

namespace kantiro::gui {

TLed::TLed(const QColor& color, QWidget* parent) : QWidget(parent), color_(color)
{
    setFixedSize(sizeHint());
}

void TLed::SetActive(bool active)
{
    // Setting the same state causes no repaint.
    if (active_ == active)
        return;
    active_ = active;
    update();
}

void TLed::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 pixel inset leaves room for the outline: an 18×18 widget gives a 14 pixel lamp.
    const QRectF lamp = QRectF(rect()).adjusted(2, 2, -2, -2);
    // darker(420) divides the brightness by 4.2 for the unlit lamp.
    const QColor core = active_ ? color_ : color_.darker(420);
    // The highlight sits up and to the left by a fifth of the lamp: 2.8 pixels on a 14 pixel lamp,
    // with a radius of 9.8.
    QRadialGradient glow(lamp.center() - QPointF(lamp.width() / 5, lamp.height() / 5), lamp.width() * 0.7);
    glow.setColorAt(0, active_ ? core.lighter(170) : core.lighter(140));
    glow.setColorAt(1, core);
    painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
    painter.setBrush(glow);
    painter.drawEllipse(lamp);
}

}  // namespace kantiro::gui
