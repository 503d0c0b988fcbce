/*
 * Keeps two fixed lists of style names and turns a name into a palette for Qt's Fusion style.
 * Being on the dark list selects dark or light base values. A colour word found in the name
 * selects the accent hue and saturation that tint the window, base, button and highlight colours.
 * ApplyStyle accepts only listed names, switches to Fusion when needed, installs the palette for
 * the whole application, and records the name for ActiveStyleName.
 */
#include "look/styles.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

namespace kantiro::gui {

const QStringList& DarkStyleNames()
{
    static const QStringList names{
        "Amakrits", "Aqua Graphite", "Auric", "Carbon", "Charcoal Dark Slate", "Cobalt XEMedia", "CopperDark",
        "Glossy 2", "Glow", "GNome Dark", "Golden Graphite", "Jet", "Madison Dark", "Material Black Pearl",
        "Material Oxford Blue", "Metropolis UI Black", "Metropolis UI Blue", "Metropolis UI Dark", "Metropolis UI Green",
        "Obsidian", "Onyx Blue", "Ruby Graphite", "Tablet Light", "TabletDark", "Ubuntu Dark", "Vapor",
        "Windows10 BlackPearl", "Windows10 Blue", "Windows10 Dark", "Windows10 Green", "Windows10 OxfordBlue",
        "Windows10 Purple", "Windows10 SlateGray"};
    return names;
}

const QStringList& LightStyleNames()
{
    static const QStringList names{
        "Amethyst Kamri", "Aqua Light Slate 2", "Clear Day", "Copper", "Coral", "Cyan Dusk", "Cyan Night", "Diamond",
        "Emerald", "Emerald Light Slate", "GNome Light", "Iceberg Classico", "Lavender Classico", "Light", "Luna",
        "Material Pattens Blue", "Material White Smoke", "Material White Texture", "Quartz", "Radiant", "Sapphire Kamri",
        "Silver", "Sky 2", "Slate Classico", "Smokey Quartz Kamri", "Sterling", "Turquoise Gray", "Wedgewood Light",
        "Windows", "Windows10", "Windows10 Office Light", "Windows10 WhiteSmoke"};
    return names;
}

namespace {

// Holds the last name applied; it stays empty until ApplyStyle succeeds.
QString& Active()
{
    static QString name;
    return name;
}

struct TAccent {
    const char* Word;
    int Hue;         // 0..359, -1 for a grey accent
    int Saturation;  // 0..255
};

// The first word of a name that names a colour decides its accent.
const TAccent kAccents[] = {
    {"Sapphire", 218, 200}, {"Cobalt", 215, 210}, {"Oxford", 220, 150}, {"Blue", 210, 190}, {"Sky", 200, 170},
    {"Pattens", 205, 140}, {"Wedgewood", 205, 110}, {"Luna", 215, 160}, {"Windows", 206, 200}, {"Iceberg", 195, 120},
    {"Aqua", 190, 170}, {"Cyan", 185, 190}, {"Turquoise", 175, 150}, {"Emerald", 150, 190}, {"Green", 130, 170},
    {"Ubuntu", 20, 210}, {"Copper", 22, 190}, {"Coral", 8, 170}, {"Ruby", 350, 200}, {"Auric", 45, 200},
    {"Golden", 43, 190}, {"Radiant", 38, 200}, {"Amethyst", 280, 150}, {"Lavender", 265, 110}, {"Purple", 285, 160},
    {"Madison", 225, 120}, {"Quartz", 330, 60}, {"Vapor", 300, 160}, {"Glow", 55, 200}, {"Diamond", 200, 90},
    {"Amakrits", 30, 150}, {"Slate", 210, 50}, {"Silver", -1, 0}, {"Sterling", -1, 0}, {"Carbon", -1, 0},
    {"Charcoal", 205, 40}, {"Jet", -1, 0}, {"Obsidian", 260, 40}, {"Onyx", 210, 150}, {"Pearl", 200, 60},
    {"Black", -1, 0}, {"Smoke", -1, 0}, {"Gray", -1, 0}, {"GNome", 215, 120},
};

// The first table entry found anywhere in the name wins, ignoring case. "Windows10 Blue" matches
// "Blue" before "Windows" and gets hue 210, saturation 190.
TAccent AccentOf(const QString& name)
{
    for (const TAccent& accent : kAccents)
        if (name.contains(QLatin1String(accent.Word), Qt::CaseInsensitive))
            return accent;
    // Names without a colour word get a steady hue of their own.
    return {"", static_cast<int>(qHash(name) % 360), 120};
}

QColor Tint(const TAccent& accent, int saturationScale, int value)
{
    // A grey accent ignores the saturation scale and gives a neutral grey of the given brightness.
    if (accent.Hue < 0)
        return QColor::fromHsv(0, 0, value);
    // The scale is a percentage of the accent's saturation: for "Blue" in a dark window, 190 × 18
    // / 100 gives 34.
    return QColor::fromHsv(accent.Hue, std::clamp(accent.Saturation * saturationScale / 100, 0, 255), value);
}

}  // namespace

QPalette StylePalette(const QString& name)
{
    // Only the dark list selects dark values; any other name, listed or not, gets the light ones.
    const bool dark = DarkStyleNames().contains(name);
    const TAccent accent = AccentOf(name);
    QPalette palette;
    QColor window, base, text, button, highlight;
    if (dark) {
        window = Tint(accent, 18, 46);
        base = Tint(accent, 14, 30);
        button = Tint(accent, 22, 58);
        text = QColor(232, 232, 232);
        highlight = Tint(accent, 100, 200);
    } else {
        window = Tint(accent, 10, 240);
        base = QColor(255, 255, 255);
        button = Tint(accent, 14, 232);
        text = QColor(24, 24, 28);
        highlight = Tint(accent, 100, 190);
    }
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    // Alternate rows sit just off the window colour, lighter when dark and darker when light.
    palette.setColor(QPalette::AlternateBase, dark ? window.lighter(115) : window.darker(104));
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dark ? QColor(150, 150, 150) : QColor(120, 120, 120));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 80, 80));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::Light, button.lighter(130));
    palette.setColor(QPalette::Midlight, button.lighter(115));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(160));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    const QColor disabled = dark ? QColor(120, 120, 120) : QColor(150, 150, 150);
    // In the disabled state, the three text roles get one grey, whatever the accent.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

bool ApplyStyle(const QString& name)
{
    // An unknown name changes nothing, and the recorded name stays as it was.
    if (!DarkStyleNames().contains(name) && !LightStyleNames().contains(name))
        return false;
    // The style is replaced only when it is not already Fusion, so applying again sets just the
    // palette.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(StylePalette(name));
    Active() = name;
    return true;
}

QString ActiveStyleName()
{
    return Active();
}

}  // namespace kantiro::gui
