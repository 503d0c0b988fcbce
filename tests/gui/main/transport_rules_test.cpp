/*
 * Checks, with fixed numbers, the pure rules behind the transport and the look. These are which
 * line a text list puts at its top, which way a press on the time slider winds, and how far and
 * how often winding steps. It also checks which key presses count as transport keys, and that the
 * named styles give distinct light and dark palettes.
 */
#include "main/key_hook.h"
#include "look/styles.h"
#include "main/transport_rules.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace kantiro::gui;

TEST(TransportRules, TextListHoldsTheCurrentLineInTheMiddleRow)
{
    // 18 rows fit, the middle row is 10.
    const struct {
        // Each case is a current line, a line count and the expected top line. The top is the line
        // minus 9, so the current line sits in row 10 counted from 1. It never drops below 0 and
        // stops at 83 for 100 lines, and a 12-line list, shorter than the 18 rows, stays at 0.
        int index, count, expected;
    } cases[] = {{0, 100, 0}, {9, 100, 0}, {10, 100, 1}, {95, 100, 83}, {99, 100, 83}, {5, 12, 0}, {11, 12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TextListTopIndex(c.index, c.count, 18, 10), c.expected) << c.index << " of " << c.count;
}

TEST(TransportRules, SliderPressWindsOutsideTheThumbsZone)
{
    // Thumb at 200 of a 400-pixel slider for 10,000 ms: at value 5000.
    EXPECT_EQ(SliderPressDirection(194, 5000, 400, 10000), -1);
    // Presses from 195 to 214 land on the thumb and give 0. At 194 and below the press winds back
    // with -1, and at 215 and above it winds forward with 1.
    EXPECT_EQ(SliderPressDirection(195, 5000, 400, 10000), 0);
    EXPECT_EQ(SliderPressDirection(210, 5000, 400, 10000), 0);  // 10 pixels right: grabs the thumb
    EXPECT_EQ(SliderPressDirection(214, 5000, 400, 10000), 0);
    EXPECT_EQ(SliderPressDirection(215, 5000, 400, 10000), 1);
    EXPECT_EQ(SliderPressDirection(220, 5000, 400, 10000), 1);
}

TEST(TransportRules, WindingStaysWithinTheSongAtThreeSpeeds)
{
    // One step is 300 ms and is clamped to the song: 100 back ends at 0, and 4900 forward stops at
    // the length of 5000.
    EXPECT_EQ(WindStep(100, -1, 5000), 0);
    EXPECT_EQ(WindStep(4900, 1, 5000), 5000);
    EXPECT_EQ(WindStep(1000, 1, 5000), 1300);
    // The repeat interval shrinks from 50 to 20 to 5 ms as the two flags switch on, giving the
    // three speeds.
    EXPECT_EQ(WindInterval(false, false), 50);
    EXPECT_EQ(WindInterval(false, true), 20);
    EXPECT_EQ(WindInterval(true, true), 5);
}

TEST(KeyHook, TransportKeysAndTheNumberBlock)
{
    const auto keyOf = [](int key, Qt::KeyboardModifiers modifiers) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return TransportKeyOf(event);
    };
    EXPECT_EQ(keyOf(Qt::Key_P, Qt::NoModifier), TTransportKey::P);
    EXPECT_EQ(keyOf(Qt::Key_S, Qt::ShiftModifier), TTransportKey::S);
    EXPECT_EQ(keyOf(Qt::Key_S, Qt::ControlModifier), TTransportKey::None);  // Ctrl+S saves
    EXPECT_EQ(keyOf(Qt::Key_0, Qt::KeypadModifier), TTransportKey::Numpad0);
    // A digit counts only from the number block, which the keypad modifier marks.
    EXPECT_EQ(keyOf(Qt::Key_0, Qt::NoModifier), TTransportKey::None);
    EXPECT_EQ(keyOf(Qt::Key_Asterisk, Qt::KeypadModifier), TTransportKey::NumpadMultiply);
    EXPECT_EQ(keyOf(Qt::Key_Minus, Qt::KeypadModifier), TTransportKey::NumpadMinus);
    EXPECT_EQ(keyOf(Qt::Key_Enter, Qt::KeypadModifier), TTransportKey::Enter);
    EXPECT_EQ(keyOf(Qt::Key_PageDown, Qt::NoModifier), TTransportKey::PageDown);
}

TEST(Styles, EveryNamedLookHasAPaletteOfItsOwn)
{
    const QPalette sapphire = StylePalette(DefaultStyleName());
    const QPalette jet = StylePalette(QStringLiteral("Jet"));
    EXPECT_GT(sapphire.color(QPalette::Window).value(), 200);  // a light look
    EXPECT_LT(jet.color(QPalette::Window).value(), 80);        // a dark look
    EXPECT_NE(StylePalette(QStringLiteral("Emerald")).color(QPalette::Highlight),
              StylePalette(QStringLiteral("Ruby Graphite")).color(QPalette::Highlight));
    // Sixty-five looks in all are split between the dark and the light name lists, and a name that
    // is in neither is refused.
    EXPECT_EQ(DarkStyleNames().size() + LightStyleNames().size(), 65);
    EXPECT_FALSE(ApplyStyle(QStringLiteral("Kein Stil")));
}
