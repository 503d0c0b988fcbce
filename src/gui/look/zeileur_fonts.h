#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kantiro::gui {

// The prompter's fonts: with the on-screen prompter display the lyrics use one of them at one
// of six heights, and the main window takes the size the device's display has for it.
struct TZeileurFontName {
    struct TSize {
        uint16_t WindowHeight;
        uint16_t WindowWidth;
        uint8_t FontSize;  // points
    };
    QString Name;
    std::array<TSize, 6> Values;  // by font height 1..6
};

// Font number 1..6 (values outside are brought into range), height 1..6 likewise.
const TZeileurFontName& ZeileurFont(int number);
TZeileurFontName::TSize ZeileurFontSize(int number, int height);

}  // namespace kantiro::gui
