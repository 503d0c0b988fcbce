/*
 * Holds a fixed table of six prompter fonts with six height entries each. It looks up a font, or
 * one of its height entries, by 1-based numbers that are clamped into 1..6.
 */
#include "look/zeileur_fonts.h"

#include <algorithm>

namespace kantiro::gui {

namespace {

// Built once, on first use, as a function-local static; each entry lists its values in TSize's
// field order.
const std::array<TZeileurFontName, 6>& Table()
{
    static const std::array<TZeileurFontName, 6> table{{
        {QStringLiteral("MonoSpac821 BT"),
         {{{393, 650, 11}, {391, 649, 13}, {388, 653, 15}, {377, 645, 17}, {372, 645, 18}, {454, 640, 36}}}},
        {QStringLiteral("Orator10 BT"),
         {{{432, 650, 10}, {389, 711, 12}, {400, 653, 14}, {374, 645, 16}, {474, 689, 17}, {474, 689, 17}}}},
        {QStringLiteral("Courier SWA"),
         {{{390, 719, 11}, {373, 711, 13}, {358, 705, 15}, {363, 689, 17}, {348, 685, 19}, {348, 685, 19}}}},
        {QStringLiteral("Script12 BT"),
         {{{390, 719, 13}, {387, 711, 15}, {388, 704, 17}, {372, 704, 18}, {372, 688, 20}, {372, 688, 20}}}},
        {QStringLiteral("Pica10 BT"),
         {{{389, 720, 11}, {373, 711, 12}, {402, 652, 14}, {375, 645, 16}, {378, 644, 18}, {378, 644, 18}}}},
        {QStringLiteral("Orator15 BT"),
         {{{403, 650, 14}, {398, 586, 15}, {402, 587, 16}, {389, 601, 18}, {395, 557, 20}, {395, 557, 20}}}},
    }};
    return table;
}

// Clamps first, then turns the 1-based number into an index: 0 gives 0, 3 gives 2, 9 gives 5.
size_t Index(int number)
{
    return static_cast<size_t>(std::clamp(number, 1, 6) - 1);
}

}  // namespace

const TZeileurFontName& ZeileurFont(int number)
{
    return Table()[Index(number)];
}

// Both the font number and the height go through Index, so any pair of ints yields an entry.
TZeileurFontName::TSize ZeileurFontSize(int number, int height)
{
    return ZeileurFont(number).Values[Index(height)];
}

}  // namespace kantiro::gui
