#pragma once

#include <QImage>
#include <QString>

namespace kantiro::gui {

// The QR code of a text (the band view's link) as a black-on-white image, each module
// `modulePixels` wide, with the quiet zone of four modules that phone cameras need around it.
// Error correction level M: a code shown on a screen or printed still reads with a glare or a
// smudge. A null image when the text is too long for any QR code.
QImage QrImage(const QString& text, int modulePixels = 6);

}  // namespace kantiro::gui
