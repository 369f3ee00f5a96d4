#!/usr/bin/env bash
# Opens every level headless and prints every problem of every level: objects the scripts look
# up by name, road under the whole centre line with the gate at its end, scenery on the road,
# goods that do not rest on the bed. Exit status 1 when there is any. Builds the game in Release
# first; arguments go to the game (--content DIR checks another content folder).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build build-release --target cargovane >/dev/null
exec build-release/cargovane --check-levels "$@"
