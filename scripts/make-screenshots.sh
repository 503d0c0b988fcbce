#!/usr/bin/env bash
# Renders the pictures of the user manual (docs/manual/bilder) from the real windows.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANTIRO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target kantiro-screenshots
build/release/src/app/kantiro-screenshots docs/manual/bilder
