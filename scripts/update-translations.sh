#!/usr/bin/env bash
# Collects the program's texts into translations/kantiro_en.ts: new texts come in unfinished,
# texts no longer in the code are dropped. Translate the unfinished ones (Qt Linguist, or the
# file itself) and commit the file; the test command fails while one is left.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate 2>/dev/null || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -locations none -no-obsolete -source-language de_DE -target-language en_US \
  src -ts translations/kantiro_en.ts
