#!/usr/bin/env bash
# Builds the game in Release and plays it: a window where there is a display, the headless
# demo otherwise. With arguments, they go to the game as they are (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build build-release --target cargovane
game=build-release/cargovane
[ $# -gt 0 ] && exec "$game" "$@"

# In a window the game opens on its hub, as it does for a player.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
# Level 1, armed as the level picker arms it (three goods, two minutes).
level1=(--scene LEVEL1 --set selectlevel.qvcurrentlevel=1 --set selectlevel.goodscount=3
        --set selectlevel.qvmaxtime=120)
# The demo keeps its result in memory: it must not change the player's stored progress.
echo "No display: in the headless demo the autopilot drives level 1 to its destination."
exec "$game" --headless "${level1[@]}" --prefs :memory: --autopilot --summary --log /dev/null
