/*
 * Reads a fixed-width decimal field and throws an EMidiError for anything but one or more ASCII
 * digits.
 */
#include "lyrics/decimal_field.h"

#include "song/midi_error.h"

#include <QCoreApplication>

namespace kantiro {

int64_t DecimalField(const QString& text, qsizetype from, qsizetype length)
{
    const QString field = text.mid(from, length);
    // An empty field, such as one starting past the end of the text, fails just like a sign, blank
    // or letter would.
    bool ok = !field.isEmpty();
    for (QChar c : field)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EMidiError(QCoreApplication::translate("DecimalField", "'%1' ist kein gültiger Integerwert").arg(field));
    return field.toLongLong();
}

}  // namespace kantiro
