#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

namespace kantiro::gui {

// The looks the user can choose under " Styles " > "Dunkel" and "Hell".
const QStringList& DarkStyleNames();
const QStringList& LightStyleNames();
inline QString DefaultStyleName() { return QStringLiteral("Sapphire Kamri"); }

// The colours of a look: each name has a palette of its own, dark or light, whose accent
// follows its name (Sapphire blue, Emerald green, Ruby red, Copper, Amethyst ...).
QPalette StylePalette(const QString& name);

// Makes the look the application's (Fusion with the look's palette). False for an unknown name.
bool ApplyStyle(const QString& name);
QString ActiveStyleName();

}  // namespace kantiro::gui
