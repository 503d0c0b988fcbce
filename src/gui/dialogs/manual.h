#pragma once

#include "common/ui_language.h"

#include <QString>
#include <QStringList>

namespace kantiro::gui {

// The user manual's start page: installed beside the program, else in the source tree the
// program was built from; empty when neither is there. In English its English pages
// (en/index.html) when that manual has them, else its German ones.
QString ManualPath();

// The start page in the first of `folders` (each a manual's folder) that holds a manual, for
// `language`; empty when none does.
QString ManualPageIn(const QStringList& folders, TUiLanguage language);

}  // namespace kantiro::gui
