#!/usr/bin/env bash
# Installs the dependencies, builds Kantiro 4 with warnings as errors and runs every test:
# the unit and command-line tests (with a JACK and a PulseAudio server that
# scripts/test-servers.sh starts and stops around them), then the fuzz targets over their seed
# inputs under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKANTIRO_WERROR=ON -DKANTIRO_BUILD_BENCH=ON >/dev/null
cmake --build build/test
scripts/test-servers.sh ctest --test-dir build/test --output-on-failure -j2

scripts/fuzz-seeds.sh
