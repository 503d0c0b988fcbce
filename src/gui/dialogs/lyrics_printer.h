#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

namespace kantiro::gui {

// Prints the lyrics, one line per line, in the lyrics font: margins of 0.75 inch (left with
// a gutter of 0.5 inch more, right 0.5 inch), the title in a header and the page number in a
// footer, each 0.4 inch from the paper's edge. Returns the number of pages printed.
int PrintLyrics(QPrinter& printer, const QStringList& lines, const QFont& font, const QString& title);

}  // namespace kantiro::gui
