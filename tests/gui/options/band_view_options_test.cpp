/*
 * Tests the band view options page and the QR image it shows. Switching the page on creates an
 * access key, and the address, port and key make up a link shown in its fields and as a code. A
 * new key replaces the old one at once and is announced by a signal, and TakeSettings gives back
 * what the page shows. The QR test checks the image by its structure: it is square, and it has
 * finder patterns in three corners inside a light quiet zone.
 */
#include "options/band_view_options_page.h"
#include "look/qr_image.h"

#include "settings/access_key.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// A control missing under that name fails the test with the name, and the null pointer is still
// returned to the caller.
template <typename T>
T* Control(QWidget& page, const char* name)
{
    T* control = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Whether the square of 7 x 7 modules at (x, y) is a finder pattern: a dark ring, a light
// ring and a dark centre of 3 x 3, as every QR code has in three corners.
bool FinderAt(const QImage& image, int module, int x, int y)
{
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Distance to the nearest edge of the 7 x 7 square: 0 is the outer ring, 1 the light
            // ring, and 2 and 3 the centre. For example, row 2, column 4 gives min(2, 4, 4, 2) =
            // 2, which is dark.
            const int ring = std::min({row, column, 6 - row, 6 - column});
            const bool dark = ring != 1;
            // Samples the middle pixel of each module, so with modules of 3 pixels it reads the
            // pixel at offset 1.
            const QRgb pixel = image.pixel((x + column) * module + module / 2, (y + row) * module + module / 2);
            // A gray value below 128 counts as dark.
            if ((qGray(pixel) < 128) != dark)
                return false;
        }
    }
    return true;
}

}  // namespace

TEST(BandViewOptions, SwitchingOnMakesAKeyAndShowsTheLinkWithItsCode)
{
    TBandViewOptionsPage page;
    TSettings settings;
    page.ShowSettings(settings);
    EXPECT_FALSE(Control<QCheckBox>(page, "CB_BandViewActive")->isChecked());
    // Fresh settings: the page is off, the port is 8480, and there is no key, no link and nothing
    // to copy.
    EXPECT_EQ(Control<QSpinBox>(page, "E_BandViewPort")->value(), 8480);
    EXPECT_TRUE(page.Key().isEmpty());
    EXPECT_TRUE(page.Link().isEmpty());
    EXPECT_FALSE(Control<QPushButton>(page, "Btn_BandViewCopyLink")->isEnabled());

    Control<QCheckBox>(page, "CB_BandViewActive")->setChecked(true);
    // Switching on makes the key at once, in the form IsAccessKey accepts.
    ASSERT_TRUE(IsAccessKey(page.Key()));
    Control<QSpinBox>(page, "E_BandViewPort")->setValue(9000);
    auto* address = Control<QComboBox>(page, "CB_BandViewAddress");
    // The address box is chosen by its data, the address itself.
    address->setCurrentIndex(address->findData(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(page.Link(), QStringLiteral("http://127.0.0.1:9000/?key=") + page.Key());
    EXPECT_EQ(Control<QLineEdit>(page, "E_BandViewLink")->text(), page.Link());
    EXPECT_EQ(Control<QLineEdit>(page, "E_BandViewKey")->text(), page.Key());
    EXPECT_FALSE(Control<QLabel>(page, "Img_BandViewQr")->pixmap().isNull());

    Control<QCheckBox>(page, "CB_BandViewRemote")->setChecked(true);
    page.TakeSettings(settings);
    EXPECT_TRUE(settings.BandViewActive);
    EXPECT_TRUE(settings.BandViewRemote);
    EXPECT_EQ(settings.BandViewPort, 9000);
    EXPECT_EQ(settings.BandViewAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings.BandViewKey, page.Key());
}

TEST(BandViewOptions, ANewKeyReplacesTheOldOneAtOnce)
{
    TBandViewOptionsPage page;
    TSettings settings;
    settings.BandViewActive = true;
    settings.BandViewKey = QStringLiteral("00112233445566778899aabbccddeeff");
    settings.BandViewAddress = QStringLiteral("192.0.2.99");  // an address of another network: kept
    page.ShowSettings(settings);
    EXPECT_EQ(page.Key(), settings.BandViewKey);
    EXPECT_EQ(page.Link(), QStringLiteral("http://192.0.2.99:8480/?key=00112233445566778899aabbccddeeff"));

    QSignalSpy renewed(&page, &TBandViewOptionsPage::KeyRenewed);
    Control<QPushButton>(page, "Btn_BandViewNewKey")->click();
    ASSERT_EQ(renewed.size(), 1);
    // The signal carries the new key, the one the page now shows.
    EXPECT_EQ(renewed[0][0].toString(), page.Key());
    EXPECT_NE(page.Key(), settings.BandViewKey);
    EXPECT_TRUE(page.Link().endsWith(page.Key()));
    page.ShowServerProblem(QStringLiteral("Der Port 8480 ist schon belegt."));
    EXPECT_FALSE(Control<QLabel>(page, "L_BandViewProblem")->isHidden());
    TSettings taken;
    page.TakeSettings(taken);
    EXPECT_EQ(taken.BandViewAddress, QStringLiteral("192.0.2.99"));
}

TEST(BandViewOptions, TheCodeIsAQrCodeWithItsQuietZone)
{
    const int module = 3;
    const QImage code = QrImage(QStringLiteral("http://192.168.178.20:8480/?key=00112233445566778899aabbccddeeff"), module);
    ASSERT_FALSE(code.isNull());
    ASSERT_EQ(code.width(), code.height());
    const int modules = code.width() / module;
    // There are four light modules of quiet zone on each side. For example, a 25-module symbol
    // gives 33 modules, which is 99 pixels at 3 each.
    const int symbol = modules - 8;
    EXPECT_EQ((symbol - 17) % 4, 0) << "a QR symbol is 17 + 4 * version modules wide";
    // Finder patterns in three corners, inside four light modules of quiet zone.
    EXPECT_TRUE(FinderAt(code, module, 4, 4));
    EXPECT_TRUE(FinderAt(code, module, 4 + symbol - 7, 4));
    EXPECT_TRUE(FinderAt(code, module, 4, 4 + symbol - 7));
    // The fourth corner has no finder pattern.
    EXPECT_FALSE(FinderAt(code, module, 4 + symbol - 7, 4 + symbol - 7));
    for (int i = 0; i < code.width(); ++i) {
        EXPECT_GE(qGray(code.pixel(i, 0)), 128);
        EXPECT_GE(qGray(code.pixel(0, i)), 128);
        // Pixel row 11, the last of the four quiet modules at 3 pixels each, must still be light,
        // as must row 0 and column 0.
        EXPECT_GE(qGray(code.pixel(i, 4 * module - 1)), 128);
    }
    // Another link, another code.
    EXPECT_NE(QrImage(QStringLiteral("http://192.168.178.20:8480/?key=ffeeddccbbaa99887766554433221100"), module), code);
}
