#include "lyrics/line_classes.h"

namespace kantiro {

bool IsBlankLine(const QString& TextString)
{
    for (QChar c : TextString)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

}  // namespace kantiro
