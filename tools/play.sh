#!/usr/bin/env bash
# Builds the game in Release and plays it: a window where there is a display, the headless demo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build build-release --target cargovane
exec build-release/cargovane "$@"
