/*
 * Encodes the text as UTF-8 with libqrencode in 8-bit mode at level M, with version 0 so the
 * library picks the smallest version that fits. Each dark module is then painted as a scale×scale
 * block into a 1-bit image, with four white modules of margin on every side.
 */
#include "look/qr_image.h"

#include <qrencode.h>

#include <memory>

namespace kantiro::gui {

QImage QrImage(const QString& text, int modulePixels)
{
    constexpr int kQuietModules = 4;
    const QByteArray bytes = text.toUtf8();
    // The unique_ptr frees the code on every return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M),
                                                               &QRcode_free);
    // Encoding failed, for example because the text is too long.
    if (!code)
        return QImage();
    // Version 1 is 21 modules wide: with the margin that gives 29 modules, or 174×174 pixels at 6
    // pixels a module.
    const int modules = code->width + 2 * kQuietModules;
    // A module size below 1 is raised to 1 pixel.
    const int scale = std::max(modulePixels, 1);
    QImage image(modules * scale, modules * scale, QImage::Format_Mono);
    // Colour index 0 is white and 1 is black; filling with 0 makes the whole image white before
    // the dark modules are set.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte: dark.
            if ((code->data[y * code->width + x] & 1) == 0)
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixel((x + kQuietModules) * scale + dx, (y + kQuietModules) * scale + dy, 1);
        }
    }
    return image;
}

}  // namespace kantiro::gui
