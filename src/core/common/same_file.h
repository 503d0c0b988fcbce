#pragma once

#include <QString>

namespace kantiro {

// Whether writing to `target` would write into `file`: the same path once links, "." and ".."
// are resolved (also when `target` does not exist yet, or is a link to a file not yet made),
// or two names of one file (hard links).
bool SameFile(const QString& target, const QString& file);

}  // namespace kantiro
