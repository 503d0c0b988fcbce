#pragma once

#include <QStringList>

namespace kantiro::cli {

// kantiro-cli bandview SONG|SETLIST [--listen [ADDRESS:]PORT] [--port NAME | --synth]: plays the
// song or the set list and serves the band's page beside it, until Ctrl+C.
int BandViewCommand(const QStringList& args);

}  // namespace kantiro::cli
