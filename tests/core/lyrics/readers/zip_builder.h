#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

namespace kantiro::test {

// A deflated zip archive in memory holding the given entries (name, content) in order.
QByteArray BuildZip(const std::vector<std::pair<const char*, QByteArray>>& entries);

}  // namespace kantiro::test
