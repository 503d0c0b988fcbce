#pragma once

#include <QIcon>
#include <QPixmap>

namespace kantiro::gui {

// The program's logo: a note above three lines of text on a blue tile.
QPixmap KantiroLogo(int size);
QIcon KantiroIcon();

}  // namespace kantiro::gui
