#!/usr/bin/env bash
# Takes a screenshot of every scene in content/scenes with the game binary, 1280 x 800, into
# docs/screens/NAME.png. Levels are armed as the level picker arms them (their goods and
# time limit) and shown 540 frames (9 s or more) into an autopilot drive; other scenes 180
# frames in, the result screens with a run set. Runs on a private Xvfb when there is no display.
# Usage: tools/screenshots.sh [SCENE...]   (default: every scene); CV_GAME=PATH takes that
# game binary instead of building one in Release.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${CV_GAME:-build-release/cargovane}
if [ -z "${CV_GAME:-}" ]; then
  tools/install-deps.sh
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
  cmake --build build-release --target cargovane
fi
mkdir -p docs/screens

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" "$@"
fi

scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  for file in content/scenes/*.yaml; do
    name=$(basename "$file" .yaml)
    [ "$name" = build ] || scenes+=("$name")
  done
fi

for name in "${scenes[@]}"; do
  args=(--scene "$name" --screen 1280x800 --prefs :memory:)
  # A level opened with --scene is armed from the level rules, as the level picker arms it.
  if [[ $name =~ ^LEVEL[0-9]+$ ]]; then
    args+=(--autopilot --frames 540)
  else
    args+=(--frames 180)
  fi
  # The result screens show a run: level 4 driven in 25 s with 3 goods left.
  case $name in
    levelcomplete | levelfail | Gamewin)
      args+=(--set JControlledCar.currentlevel=4 --set JControlledCar.timeseconds=25 --set selectlevel.goodscount=3) ;;
  esac
  if "$game" "${args[@]}" --screenshot "docs/screens/$name.png" --log /dev/null >/dev/null 2>&1; then
    echo "docs/screens/$name.png"
  else
    echo "no screenshot of $name" >&2
  fi
done
