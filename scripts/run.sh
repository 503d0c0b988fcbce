#!/usr/bin/env bash
# Installs the dependencies, builds Kantiro 4 and starts it on the demo song.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANTIRO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/src/cli/kantiro-cli info "${1:-data/songs/alle-meine-entchen.mid}"
