#pragma once

#include <QString>

namespace kantiro::gui {

// The user manual's start page: installed beside the program, else in the source tree the
// program was built from; empty when neither is there.
QString ManualPath();

}  // namespace kantiro::gui
