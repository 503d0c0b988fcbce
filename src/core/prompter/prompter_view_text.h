#pragma once

#include "prompter/prompter_view.h"

#include <QString>

namespace kantiro {

// The view as text, one item a line: header, the lines as the device shows them (a chord line
// marked "A"), then every cursor command with its tick. Ends with a line break.
QString FormatPrompterView(const TPrompterView& view);

}  // namespace kantiro
