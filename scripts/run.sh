#!/usr/bin/env bash
# Installs what is missing, builds Kantiro 4 and opens the window with the demo song (or the
# song given), its lyrics visible and the software synthesizer ready to play.
set -euo pipefail
cd "$(dirname "$0")/.."
song=$(realpath "${1:-data/songs/alle-meine-entchen.mid}")

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANTIRO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target kantiro kantiro-cli

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<TEXT
Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt): Kantiro 4 ist gebaut,
kann sein Fenster hier aber nicht zeigen.
  Auf einem Rechner ohne Bildschirm unter Xvfb starten:  xvfb-run -a scripts/run.sh
  Ohne Fenster arbeiten:                                  build/release/src/cli/kantiro-cli --help
TEXT
  exit 1
fi
exec build/release/src/app/kantiro "$song"
