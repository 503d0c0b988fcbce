#pragma once

#include <QStringList>

namespace kantiro::cli {

// autotime SONG TEXTFILE [-o OUT] [--melody TRACK[:CHANNEL]] [--report FILE.json]
int AutotimeCommand(const QStringList& args);

}  // namespace kantiro::cli
