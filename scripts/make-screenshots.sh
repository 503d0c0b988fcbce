#!/usr/bin/env bash
# Renders the pictures of the user manual from the real windows: German into docs/manual/bilder,
# with "en" English into docs/manual/en/bilder (the same picture names).
#   scripts/make-screenshots.sh [de|en]
set -euo pipefail
cd "$(dirname "$0")/.."
language=${1:-de}
case "$language" in
  de) folder=docs/manual/bilder ;;
  en) folder=docs/manual/en/bilder ;;
  *) echo "Aufruf: scripts/make-screenshots.sh [de|en]" >&2; exit 2 ;;
esac
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANTIRO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target kantiro-screenshots
# The pictures take the language of the argument; the surroundings are German as in the tests
# (tests/e2e/window_e2e.py).
LANG=C.UTF-8 LANGUAGE=de LC_ALL= build/release/src/app/kantiro-screenshots "$folder" "$language"
