#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

// The number written in `length` characters of `text` from `from`, digits only (position stamps,
// DKE times). Throws EMidiError with the message the user sees when the field is no number.
int64_t DecimalField(const QString& text, qsizetype from, qsizetype length);

}  // namespace kantiro
